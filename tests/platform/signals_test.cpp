/*
 * Tests a task's 32 signal bits: AllocSignal and FreeSignal hand out and return the sixteen user
 * bits, 16 to 31; SetSignal reads and changes the pending bits; Signal sets bits on any task; Wait
 * sleeps until one of the given bits is pending, then returns and clears those bits. Every case
 * runs through InFreshTask, so no case sees another's allocated or pending bits.
 */
#include "platform/signals.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/task.h"

namespace {

// Each test runs in a fresh thread, so it starts with a fresh task.
template <typename Body>
void InFreshTask(Body body) {
  // Joining before returning keeps the test running until the body and its assertions have
  // finished.
  std::thread(body).join();
}

TEST(SignalsTest, AllocSignalHandsOutTheSixteenUserBitsHighestFirst) {
  InFreshTask([] {
    std::vector<int> bits;
    // AllocSignal gives -1 once no user bit is left, so the loop ends after sixteen bits, 31 first
    // and 16 last.
    for (int8_t bit; (bit = AllocSignal(-1)) != -1;) bits.push_back(bit);
    ASSERT_EQ(bits.size(), 16u);
    EXPECT_EQ(bits.front(), 31);
    EXPECT_EQ(bits.back(), 16);
    // With every other bit taken, freeing 20 makes it the only free one, so the next -1 request
    // returns 20.
    FreeSignal(20);
    EXPECT_EQ(AllocSignal(-1), 20);
  });
}

TEST(SignalsTest, AllocSignalByNumberRefusesTakenAndSystemBits) {
  InFreshTask([] {
    EXPECT_EQ(AllocSignal(17), 17);
    EXPECT_EQ(AllocSignal(17), -1);
    // The CTRL-C bit lies below 16 among the system bits and is refused, and 32 lies outside the
    // 32-bit mask.
    EXPECT_EQ(AllocSignal(SIGBREAKB_CTRL_C), -1);
    EXPECT_EQ(AllocSignal(32), -1);
  });
}

TEST(SignalsTest, NewlyAllocatedBitStartsCleared) {
  InFreshTask([] {
    // Bit 31 is set as pending before it is allocated; AllocSignal clears it, so the new owner
    // does not see an old signal.
    SetSignal(0x80000000u, 0x80000000u);
    EXPECT_EQ(AllocSignal(31), 31);
    EXPECT_EQ(SetSignal(0, 0) & 0x80000000u, 0u);
  });
}

TEST(SignalsTest, SetSignalChangesOnlyTheGivenBitsAndReturnsTheOldOnes) {
  InFreshTask([] {
    SetSignal(0x00030000u, 0x00030000u);
    // Only the bits in the mask change: with 0x00030000 pending, clearing bit 16 returns the old
    // 0x00030000 and leaves 0x00020000; a zero mask just reads.
    EXPECT_EQ(SetSignal(0, 0x00010000u), 0x00030000u);
    EXPECT_EQ(SetSignal(0, 0), 0x00020000u);
  });
}

TEST(SignalsTest, WaitReturnsAPendingSignalAtOnceAndClearsOnlyTheMaskedBits) {
  InFreshTask([] {
    Signal(FindTask(nullptr), 0x00050000u | SIGBREAKF_CTRL_C);
    // Both waited bits are already pending, so Wait returns them at once and clears them, leaving
    // bit 18, 0x00040000.
    EXPECT_EQ(Wait(0x00010000u | SIGBREAKF_CTRL_C), 0x00010000u | SIGBREAKF_CTRL_C);
    EXPECT_EQ(SetSignal(0, 0), 0x00040000u);
  });
}

TEST(SignalsTest, WaitSleepsUntilAnotherTaskSignals) {
  InFreshTask([] {
    Task* waiter = FindTask(nullptr);
    std::thread signaller([waiter] {
      // Bit 20 is never waited for, so it stays pending after Wait returns.
      Signal(waiter, 0x00100000u);  // not waited for
      Signal(waiter, SIGBREAKF_CTRL_C);
    });
    EXPECT_EQ(Wait(SIGBREAKF_CTRL_C), SIGBREAKF_CTRL_C);
    signaller.join();
    EXPECT_EQ(SetSignal(0, 0), 0x00100000u);
  });
}

TEST(SignalsTest, ManySignalsFromManyTasksAreNeverLost) {
  InFreshTask([] {
    Task* waiter = FindTask(nullptr);
    constexpr int kSenders = 4;
    constexpr int kRounds = 2000;
    std::vector<std::thread> senders;
    std::atomic<int> acknowledged{0};
    for (int s = 0; s < kSenders; ++s) {
      senders.emplace_back([&, s] {
        for (int r = 0; r < kRounds; ++r) {
          // Wait for the waiter to take the previous round before the next.
          while (acknowledged.load() < r * kSenders) std::this_thread::yield();
          Signal(waiter, 1u << (16 + s));
        }
      });
    }
    uint32_t all = 0x000F0000u;
    for (int r = 0; r < kRounds; ++r) {
      uint32_t got = 0;
      while (got != all) got |= Wait(all);
      acknowledged.store((r + 1) * kSenders);
    }
    for (auto& sender : senders) sender.join();
  });
}

}  // namespace
