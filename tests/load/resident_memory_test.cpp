// One million trivial commands through the real service: the process's
// resident memory, the service's included, does not grow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/service_fixture.h"
#include "tests/support/watchdog.h"

namespace {

constexpr int kWindow = 64;

// Resident bytes of this process, from its own /proc/self/statm.
long ResidentBytes() {
  long size = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Commands that do next to nothing with null handles and zero words.
const char* const kTrivial[] = {
    "FPDF_GetPageCount",  "FPDF_GetPageWidth",  "FPDF_GetPageHeight",   "FPDF_LoadPage",
    "FPDF_ClosePage",     "FPDF_CloseDocument", "FPDFBitmap_GetBuffer", "FPDFBitmap_GetStride",
    "FPDFBitmap_Destroy", "FPDFPath_Close",
};

class ResidentMemoryTest : public ServiceFixture {
 protected:
  // Sends count commands, kWindow of them on the way at a time.
  void Run(int count) {
    std::vector<CommandMessage> window(kWindow);
    int sent = 0;
    for (int done = 0; done < count; ++done) {
      while (sent < count && sent < done + kWindow) {
        CommandMessage& message = window[sent % kWindow];
        message = MakeCommand(kTrivial[sent % std::size(kTrivial)]);
        ASSERT_TRUE(client_->Send(&message));
        ++sent;
      }
      ASSERT_EQ(client_->WaitReply(), &window[done % kWindow]);
      replies_.fetch_add(1, std::memory_order_relaxed);
    }
  }

  std::atomic<long> replies_{0};
};

TEST_F(ResidentMemoryTest, OneMillionTrivialCommandsLeaveResidentMemoryFlat) {
  Watchdog watchdog(std::chrono::seconds(90),
                    [&] { return std::to_string(replies_.load()) + " replies"; });
  Run(100000);  // warm-up: the allocator's and the port's steady state
  const long before = ResidentBytes();
  Run(1000000);
  const long after = ResidentBytes();
  std::printf("resident: %ld KiB before, %ld KiB after one million commands\n", before / 1024,
              after / 1024);
  // A leak of 8 bytes per command would be 8 MB.
  EXPECT_LT(after - before, 4L << 20);
}

}  // namespace
