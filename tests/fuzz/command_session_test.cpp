// Fuzz inputs run against the real service: the committed seeds do what they
// are for, what an input leaves open is really closed, and a service that
// went away is reported.
#include "fuzz/command_session.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/client_values.h"
#include "tests/support/service_fixture.h"
#include "tests/support/watchdog.h"

namespace {

std::vector<uint8_t> ReadSeed(const std::string& name) {
  std::ifstream file(std::string(TESSERIN_COMMAND_SEEDS) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Bytes the process has allocated, the service's and the library's included.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

class CommandSessionTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    SetFixtureFolder(TESSERIN_FIXTURES);
  }

  // Every handle live: the service need not survive misused handles here.
  InputOutcome Run(const std::vector<uint8_t>& input) {
    CommandSession session(*client_, /*live_handles_only=*/true);
    return session.Run(input.data(), input.size());
  }

  Watchdog watchdog_{std::chrono::seconds(60), [] { return std::string("a fuzz input"); }};
};

TEST_F(CommandSessionTest, EverySeedRunsAllItsRecordsAndTheServiceStillAnswers) {
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TESSERIN_COMMAND_SEEDS)) {
    SCOPED_TRACE(entry.path().filename());
    const std::vector<uint8_t> input = ReadSeed(entry.path().filename());
    const InputOutcome outcome = Run(input);
    EXPECT_EQ(outcome.fault, "");
    EXPECT_EQ(outcome.commands_sent,
              static_cast<int>(ReadScript(input.data(), input.size()).size()));
    ++seeds;
  }
  EXPECT_GE(seeds, 5);
}

TEST_F(CommandSessionTest, TheCycleSeedMakesEveryKindOfHandleAndClosesThemItself) {
  const InputOutcome outcome = Run(ReadSeed("cycle"));
  ASSERT_EQ(outcome.fault, "");
  for (HandleKind kind :
       {HandleKind::kDocument, HandleKind::kPage, HandleKind::kBitmap, HandleKind::kPath}) {
    EXPECT_EQ(outcome.made[static_cast<size_t>(kind)], 1) << static_cast<int>(kind);
  }
  EXPECT_EQ(outcome.closed_at_end, 0);
}

TEST_F(CommandSessionTest, TheWrongPasswordFailsAndTheHarnessClosesTheLeftovers) {
  const InputOutcome outcome = Run(ReadSeed("passwords-and-leftovers"));
  ASSERT_EQ(outcome.fault, "");
  EXPECT_EQ(outcome.made[static_cast<size_t>(HandleKind::kDocument)], 2);
  EXPECT_EQ(outcome.made[static_cast<size_t>(HandleKind::kPage)], 2);
  // Two pages, a bitmap, a free path and two documents.
  EXPECT_EQ(outcome.closed_at_end, 6);
}

TEST_F(CommandSessionTest, WhatAnInputLeavesOpenIsFreedInTheService) {
  // A document, a page, a 256 x 256 bitmap and a path, none of them closed.
  const std::vector<uint8_t> input = {0x00, 0x01, 0x00, 0x05, 0x00, 0x10,
                                      0x07, 0x07, 0x07, 0x10, 0x0E, 0x03, 0x03};
  ASSERT_EQ(Run(input).closed_at_end, 4);
  const size_t before = HeapInUse();
  for (int run = 0; run < 40; ++run) ASSERT_EQ(Run(input).fault, "");
  // Left open, each run would keep more than the bitmap's 256 KiB.
  EXPECT_LT(HeapInUse(), before + 2 * 1024 * 1024);
}

TEST_F(CommandSessionTest, AServiceThatIsGoneIsAFault) {
  ASSERT_EQ(service_.Stop(), 0);
  const InputOutcome outcome = Run(ReadSeed("cycle"));
  EXPECT_NE(outcome.fault.find("port is gone"), std::string::npos) << outcome.fault;
}

}  // namespace
