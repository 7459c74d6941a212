// tzset, fsync and vswprintf: one warning line per call, result 0, errno and
// the caller's buffer left alone.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <functional>
#include <string>
#include <time.h>
#include <unistd.h>
#include <wchar.h>

namespace {

// vswprintf takes its arguments as a va_list, as the PDF library passes them.
int FormatWide(wchar_t* buffer, size_t size, const wchar_t* format, ...) {
  // Packs the variadic arguments into a va_list so the call reaches vswprintf itself.
  va_list args;
  va_start(args, format);
  int result = vswprintf(buffer, size, format, args);
  va_end(args);
  return result;
}

// name labels the trace, call returns the function's result, and line is the output expected from
// one call.
struct WarningCase {
  const char* name;
  std::function<int()> call;
  std::string line;
};

TEST(WarningShimsTest, EachCallWritesItsLineReturnsZeroAndKeepsErrno) {
  // tzset returns nothing, so its case returns 0 itself and only its printed line and errno are
  // checked.
  const WarningCase cases[] = {
      {"tzset", [] { tzset(); return 0; }, "*** WARNING: tzset() called\n"},
      {"fsync on a negative descriptor", [] { return fsync(-1); },
       "*** WARNING: fsync() called\n"},
      {"fsync on standard input", [] { return fsync(STDIN_FILENO); },
       "*** WARNING: fsync() called\n"},
      {"vswprintf length probe", [] { return FormatWide(nullptr, 0, L"%d", 12345); },
       "*** WARNING: swprintf() called\n"},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStdout();
    // errno is set to a nonzero value first, so a function that wrote errno, even to 0, shows up
    // in errno_after.
    errno = 4711;
    // Two calls, with the output expected to be the line twice, show that every call warns, not
    // only the first.
    int first = c.call();
    int second = c.call();
    int errno_after = errno;
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(errno_after, 4711);
    EXPECT_EQ(output, c.line + c.line);
  }
}

TEST(WarningShimsTest, VswprintfLeavesARealBufferAsItWas) {
  wchar_t buffer[16];
  // Every wide character, the terminator's place included, starts as '#', so any write shows in
  // the comparison below.
  wmemset(buffer, L'#', 16);
  testing::internal::CaptureStdout();
  // "page 7" fits in 16 characters, so a formatting vswprintf would write it and return 6; 0 and
  // an unchanged buffer show it did not format.
  int result = FormatWide(buffer, 16, L"%ls %d", L"page", 7);
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::wstring(buffer, 16), std::wstring(16, L'#'));
  EXPECT_EQ(output, "*** WARNING: swprintf() called\n");
}

}  // namespace
