// CTRL-C while eight clients keep sending: every message that reached the
// port comes back exactly once, either run or drained, a client's run
// replies come before its drained ones, and drained ones come back with
// cm_Result as the client wrote it.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/service_fixture.h"
#include "tests/support/watchdog.h"

namespace {

constexpr int kClients = 8;
// Sending stops earlier, when the port is gone; the stop is postponed for as
// long as the port never runs empty, so each client keeps to a budget.
constexpr int kMostPerClient = 100000;
constexpr int kWindow = 16;
constexpr int kRepliesBeforeStop = 2000;  // over all clients

struct ClientTally {
  std::atomic<int> sent{0};
  std::atomic<int> replies{0};
  int run = 0;
  int drained = 0;
  std::string fault;
};

// Counts replies over all clients and tells the test when enough came.
class ReplyCounter {
 public:
  void Add() {
    if (count_.fetch_add(1) + 1 == kRepliesBeforeStop) {
      std::lock_guard<std::mutex> hold(mutex_);
      reached_ = true;
      changed_.notify_all();
    }
  }
  bool WaitReached(std::chrono::seconds limit) {
    std::unique_lock<std::mutex> hold(mutex_);
    return changed_.wait_for(hold, limit, [this] { return reached_; });
  }

 private:
  std::atomic<int> count_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
};

// Sends FPDF_GetPageCount, which writes cm_Result when it runs, until the
// port is gone, keeping kWindow messages on the way.
void RunClient(ClientTally& tally, void* integer_slot, ReplyCounter& counter) {
  CommandClient client;
  int sentinel = 0;
  std::vector<CommandMessage> window(kWindow);
  int sent = 0;
  bool port_gone = false;
  for (int done = 0;; ++done) {
    while (!port_gone && sent < kMostPerClient && sent < done + kWindow) {
      CommandMessage& message = window[sent % kWindow];
      message = MakeCommand("FPDF_GetPageCount", {Word(0)});
      message.cm_Result = &sentinel;
      if (!client.Send(&message)) {
        port_gone = true;
        break;
      }
      tally.sent.store(++sent);
    }
    if (done == sent) break;
    CommandMessage* reply = client.WaitReply();
    tally.replies.fetch_add(1);
    counter.Add();
    if (!tally.fault.empty()) continue;
    if (reply != &window[done % kWindow]) {
      tally.fault = "reply out of order at " + std::to_string(done);
    } else if (reply->cm_Result == integer_slot) {
      if (tally.drained > 0)
        tally.fault = "a run reply after a drained one at " + std::to_string(done);
      ++tally.run;
    } else if (reply->cm_Result == &sentinel) {
      ++tally.drained;
    } else {
      tally.fault = "cm_Result neither run nor untouched at " + std::to_string(done);
    }
  }
}

class StopUnderLoadTest : public ServiceFixture {};

TEST_F(StopUnderLoadTest, EveryMessageOnThePortIsRunOrDrainedExactlyOnce) {
  void* integer_slot = Call("FPDF_GetPageCount", {0}).cm_Result;
  std::vector<std::unique_ptr<ClientTally>> tallies;
  for (int i = 0; i < kClients; ++i) tallies.push_back(std::make_unique<ClientTally>());

  Watchdog watchdog(std::chrono::seconds(30), [&] {
    std::string note = "sent/replied per client:";
    for (const auto& tally : tallies) {
      note +=
          " " + std::to_string(tally->sent.load()) + "/" + std::to_string(tally->replies.load());
    }
    return note;
  });
  ReplyCounter counter;
  std::chrono::steady_clock::duration stop_took{};
  {
    std::vector<std::jthread> tasks;
    for (auto& tally : tallies) {
      tasks.emplace_back([&, t = tally.get()] { RunClient(*t, integer_slot, counter); });
    }
    ASSERT_TRUE(counter.WaitReached(std::chrono::seconds(30)));
    const auto signalled = std::chrono::steady_clock::now();
    EXPECT_EQ(service_.Stop(), 0);
    stop_took = std::chrono::steady_clock::now() - signalled;
  }

  int run = 0;
  int drained = 0;
  int still_sending = 0;
  for (const auto& tally : tallies) {
    EXPECT_EQ(tally->fault, "");
    EXPECT_EQ(tally->replies.load(), tally->sent.load());
    still_sending += tally->sent.load() < kMostPerClient;
    run += tally->run;
    drained += tally->drained;
  }
  EXPECT_GT(still_sending, 0) << "every client had sent its all before the port went";
  std::printf("replies: %d run, %d drained; the service ended %.1f ms after CTRL-C\n", run, drained,
              std::chrono::duration<double, std::milli>(stop_took).count());
}

}  // namespace
