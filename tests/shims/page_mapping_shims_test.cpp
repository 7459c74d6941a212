// mmap, munmap, mprotect and madvise: fail at once with their errno on every
// call and print nothing. The address given is one that nothing maps, so a
// call that reached the C library's function fails the test instead of
// harming the process.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>

namespace {

void* const kUnmapped = reinterpret_cast<void*>(std::uintptr_t{0x10000000});
constexpr size_t kPages = 16 * 4096;

struct MappingCase {
  const char* name;
  std::function<std::intptr_t()> call;
  int error;
};

TEST(PageMappingShimsTest, EveryCallFailsWithItsErrnoAndPrintsNothing) {
  const MappingCase cases[] = {
      {"mmap read-write",
       [] {
         return reinterpret_cast<std::intptr_t>(mmap(
             kUnmapped, kPages, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
       },
       EACCES},
      {"mmap no access",
       [] {
         return reinterpret_cast<std::intptr_t>(
             mmap(nullptr, kPages, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
       },
       EACCES},
      {"munmap", [] { return std::intptr_t{munmap(kUnmapped, kPages)}; }, EINVAL},
      {"mprotect no access",
       [] { return std::intptr_t{mprotect(kUnmapped, kPages, PROT_NONE)}; }, EACCES},
      {"mprotect read-write",
       [] { return std::intptr_t{mprotect(kUnmapped, kPages, PROT_READ | PROT_WRITE)}; },
       EACCES},
      {"madvise", [] { return std::intptr_t{madvise(kUnmapped, kPages, MADV_DONTNEED)}; },
       EINVAL},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::intptr_t results[2];
    int errors[2];
    testing::internal::CaptureStdout();
    for (int call = 0; call < 2; ++call) {
      errno = 0;
      results[call] = c.call();
      errors[call] = errno;
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (int call = 0; call < 2; ++call) {
      EXPECT_EQ(results[call], -1);
      EXPECT_EQ(errors[call], c.error);
    }
  }
}

TEST(PageMappingShimsTest, MmapFailsWithTheFailedMappingAddressNotNull) {
  void* result =
      mmap(kUnmapped, kPages, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  EXPECT_EQ(result, MAP_FAILED);
  EXPECT_NE(result, nullptr);
  EXPECT_EQ(errno, 13);
}

}  // namespace
