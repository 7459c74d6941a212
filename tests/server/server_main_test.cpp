// The service task's life, with a recording stand-in for the PDF library's
// start and shutdown and for the dispatch, so that the order of the steps
// can be seen. CreatePort and Wait are wrapped at link time (GNU ld --wrap)
// to look at the service's SIGINT and to bring messages at a chosen moment.
#include "server/server_main.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pdf_additions/pdf_library.h"
#include "platform/link_ports.h"
#include "platform/ports.h"
#include "platform/signals.h"
#include "platform/task.h"
#include "server/dispatch.h"
#include "tools/command_client.h"

namespace {

// A gate that a test opens once; the service task may wait on it.
class Gate {
 public:
  void Open() {
    std::lock_guard<std::mutex> hold(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void WaitOpen() {
    std::unique_lock<std::mutex> hold(mutex_);
    changed_.wait(hold, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// What the stand-ins saw, in order; shared between the service task and the
// test task.
struct Recording {
  std::mutex mutex;
  std::vector<std::string> events;
  FPDF_LIBRARY_CONFIG config{};
  bool port_public_at_start = false;
  Gate* hold_start = nullptr;           // the library start waits here
  const char* hold_dispatch_of = nullptr;  // this command waits...
  Gate* hold_dispatch = nullptr;        // ...here
  CommandMessage* late_message = nullptr;  // put on the port during shutdown
  // Put on the port just after the wake-up that brings CTRL-C.
  std::vector<CommandMessage*> after_stop_wake_up;
  Gate* dispatch_started = nullptr;
  // The process's SIGINT disposition when the service made its port.
  void (*sigint_at_port)(int) = SIG_DFL;

  std::condition_variable added;

  void Add(const std::string& event) {
    std::lock_guard<std::mutex> hold(mutex);
    events.push_back(event);
    added.notify_all();
  }
  // Waits, five seconds at most, until the event was recorded that often.
  bool Saw(const std::string& event, long times = 1) {
    std::unique_lock<std::mutex> hold(mutex);
    return added.wait_for(hold, std::chrono::seconds(5), [&] {
      return std::count(events.begin(), events.end(), event) >= times;
    });
  }
  // The task that ran each dispatched command.
  std::vector<Task*> dispatched_by;
  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> hold(mutex);
    return events;
  }
};
Recording* g_recording = nullptr;

void PutOnServicePort(CommandMessage* message) {
  Forbid();
  PutMsg(FindPort(kServicePortName), &message->cm_Message);
  Permit();
}

}  // namespace

extern "C" MsgPort* __real_CreatePort(const char* name, int8_t priority);
extern "C" MsgPort* __wrap_CreatePort(const char* name, int8_t priority) {
  if (g_recording && name && std::strcmp(name, kServicePortName) == 0) {
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    g_recording->sigint_at_port = now.sa_handler;
  }
  return __real_CreatePort(name, priority);
}

extern "C" uint32_t __real_Wait(uint32_t signal_set);
extern "C" uint32_t __wrap_Wait(uint32_t signal_set) {
  const uint32_t received = __real_Wait(signal_set);
  // Only the service waits on CTRL-C.
  if ((received & SIGBREAKF_CTRL_C) && g_recording) {
    for (CommandMessage* message : g_recording->after_stop_wake_up) PutOnServicePort(message);
    g_recording->after_stop_wake_up.clear();
  }
  return received;
}

extern "C" void FPDF_InitLibraryWithConfig(const FPDF_LIBRARY_CONFIG* config) {
  g_recording->config = *config;
  Forbid();
  g_recording->port_public_at_start = FindPort(kServicePortName) != nullptr;
  Permit();
  g_recording->Add("start");
  if (g_recording->hold_start) g_recording->hold_start->WaitOpen();
}

extern "C" void FPDF_DestroyLibrary(void) {
  g_recording->Add("shutdown");
  if (CommandMessage* late = g_recording->late_message) PutOnServicePort(late);
}

void DispatchCommand(CommandMessage* message) {
  {
    std::lock_guard<std::mutex> hold(g_recording->mutex);
    g_recording->dispatched_by.push_back(FindTask(nullptr));
  }
  g_recording->Add(message->cm_Command);
  const char* held = g_recording->hold_dispatch_of;
  if (held && std::strcmp(held, message->cm_Command) == 0) {
    g_recording->dispatch_started->Open();
    g_recording->hold_dispatch->WaitOpen();
  }
}

namespace {

class ServerMainTest : public ::testing::Test {
 protected:
  void SetUp() override { g_recording = &recording_; }
  void TearDown() override {
    if (task_) {
      Signal(task_, SIGBREAKF_CTRL_C);
      JoinTask(task_);
    }
    g_recording = nullptr;
  }

  void StartService() {
    task_ = StartTask("tesserin", ServerMain, 0, nullptr);
    ASSERT_NE(task_, nullptr);
  }

  int WaitForEnd() {
    int code = JoinTask(task_);
    task_ = nullptr;
    return code;
  }

  // The port of a second service of the name, once it is public; null when
  // none showed within five seconds.
  MsgPort* WaitForSecondPort() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      Forbid();
      MsgPort* second = FindNextPort(FindPort(kServicePortName), kServicePortName);
      Permit();
      if (second || std::chrono::steady_clock::now() > deadline) return second;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  bool PortIsPublic() {
    Forbid();
    bool found = FindPort(kServicePortName) != nullptr;
    Permit();
    return found;
  }

  Recording recording_;
  Task* task_ = nullptr;
};

using Events = std::vector<std::string>;

int AllocateEverySignalThenServe(int argc, char** argv) {
  while (AllocSignal(-1) != -1) {
  }
  return ServerMain(argc, argv);
}

TEST_F(ServerMainTest, NoPortMeansExitZeroSilentlyWithoutStartingTheLibrary) {
  testing::internal::CaptureStdout();
  task_ = StartTask("tesserin", AllocateEverySignalThenServe, 0, nullptr);
  ASSERT_NE(task_, nullptr);
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(recording_.Events().empty());
  EXPECT_FALSE(PortIsPublic());
}

TEST_F(ServerMainTest, StartsTheLibraryOnceWithTheFixedRecordAfterThePortIsPublic) {
  StartService();
  ASSERT_TRUE(recording_.Saw("start"));
  Signal(task_, SIGBREAKF_CTRL_C);
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(recording_.Events(), (Events{"start", "shutdown"}));
  EXPECT_TRUE(recording_.port_public_at_start);
  EXPECT_EQ(recording_.config.version, 2);
  EXPECT_EQ(recording_.config.m_pUserFontPaths, nullptr);
  EXPECT_EQ(recording_.config.m_pIsolate, nullptr);
  EXPECT_EQ(recording_.config.m_v8EmbedderSlot, 0u);
  EXPECT_FALSE(PortIsPublic());
}

TEST_F(ServerMainTest, MessagesQueuedDuringStartAndCtrlCAreAllServedInOrderThenItStops) {
  Gate start;
  recording_.hold_start = &start;
  StartService();
  ASSERT_TRUE(recording_.Saw("start"));

  CommandClient client;
  CommandMessage messages[] = {MakeCommand("one"), MakeCommand("two"), MakeCommand("three")};
  for (CommandMessage& message : messages) ASSERT_TRUE(client.Send(&message));
  Signal(task_, SIGBREAKF_CTRL_C);
  start.Open();

  for (CommandMessage& message : messages) EXPECT_EQ(client.WaitReply(), &message);
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(recording_.Events(), (Events{"start", "one", "two", "three", "shutdown"}));
}

TEST_F(ServerMainTest, CtrlCDuringABatchLetsTheBatchFinishWithWhatArrivesMeanwhile) {
  Gate dispatch_started, release;
  recording_.hold_dispatch_of = "first";
  recording_.dispatch_started = &dispatch_started;
  recording_.hold_dispatch = &release;
  StartService();
  ASSERT_TRUE(recording_.Saw("start"));

  CommandClient client;
  CommandMessage first = MakeCommand("first"), second = MakeCommand("second");
  ASSERT_TRUE(client.Send(&first));
  dispatch_started.WaitOpen();
  Signal(task_, SIGBREAKF_CTRL_C);
  ASSERT_TRUE(client.Send(&second));
  release.Open();

  EXPECT_EQ(client.WaitReply(), &first);
  EXPECT_EQ(client.WaitReply(), &second);
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(recording_.Events(), (Events{"start", "first", "second", "shutdown"}));
}

// Two moments after the stop began: right after the wake-up that brought
// CTRL-C alone (the drain before the library's shutdown takes them) and
// during the shutdown (the drain before the port goes).
TEST_F(ServerMainTest, MessagesArrivingOnceTheStopBeganComeBackUnrunAndUntouched) {
  MsgPort* reply = CreatePort(nullptr, 0);
  CommandMessage messages[] = {MakeCommand("FPDF_GetPageCount", {1}), MakeCommand("unknown"),
                               MakeCommand("late")};
  int sentinel = 0;
  for (CommandMessage& message : messages) {
    message.cm_Result = &sentinel;
    message.cm_Message.mn_ReplyPort = reply;
  }
  recording_.after_stop_wake_up = {&messages[0], &messages[1]};
  recording_.late_message = &messages[2];
  StartService();
  ASSERT_TRUE(recording_.Saw("start"));

  testing::internal::CaptureStdout();
  Signal(task_, SIGBREAKF_CTRL_C);
  for (CommandMessage& message : messages) {
    ASSERT_EQ(WaitPort(reply), &message.cm_Message);
    GetMsg(reply);
    EXPECT_EQ(ResultAddress(message), &sentinel);
  }
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(recording_.Events(), (Events{"start", "shutdown"}));
  DeletePort(reply);
}

TEST_F(ServerMainTest, IgnoresSigintBeforeMakingItsPortAndNeverRestoresIt) {
  std::signal(SIGINT, SIG_DFL);
  StartService();
  ASSERT_TRUE(recording_.Saw("start"));
  EXPECT_EQ(recording_.sigint_at_port, SIG_IGN);
  Signal(task_, SIGBREAKF_CTRL_C);
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_IGN);
}

// Services in one process share the one library: the first to start starts
// it, the last to stop shuts it down, and each stop drains its own port.
TEST_F(ServerMainTest, SecondServiceAddsASecondPortAndSharesTheLibraryWithTheFirst) {
  StartService();
  ASSERT_TRUE(recording_.Saw("start"));
  Task* first = task_;
  Task* second = StartTask("tesserin", ServerMain, 0, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(WaitForSecondPort(), nullptr);

  CommandClient client;
  CommandMessage to_first = MakeCommand("a");
  ASSERT_TRUE(client.Call(&to_first));  // the older port is found first
  Signal(first, SIGBREAKF_CTRL_C);
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(recording_.Events(), (Events{"start", "a"}));

  CommandMessage to_second = MakeCommand("b");
  ASSERT_TRUE(client.Call(&to_second));  // the second port stayed public
  Signal(second, SIGBREAKF_CTRL_C);
  EXPECT_EQ(JoinTask(second), 0);
  EXPECT_EQ(recording_.Events(), (Events{"start", "a", "b", "shutdown"}));
  EXPECT_EQ(recording_.dispatched_by, (std::vector<Task*>{first, second}));
  EXPECT_FALSE(PortIsPublic());
}

TEST_F(ServerMainTest, TwoServicesRunOneCommandAtATimeInTheLibrary) {
  Gate dispatch_started, release;
  recording_.hold_dispatch_of = "held";
  recording_.dispatch_started = &dispatch_started;
  recording_.hold_dispatch = &release;
  StartService();
  Task* second = StartTask("tesserin", ServerMain, 0, nullptr);
  ASSERT_NE(second, nullptr);
  MsgPort* second_port = WaitForSecondPort();
  ASSERT_NE(second_port, nullptr);

  CommandClient client, second_client(second_port);
  CommandMessage held = MakeCommand("held"), other = MakeCommand("other");
  ASSERT_TRUE(client.Send(&held));
  dispatch_started.WaitOpen();
  ASSERT_TRUE(second_client.Send(&other));
  // Time for the second service to run its command, were it let in.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  recording_.Add("released");
  release.Open();
  EXPECT_EQ(client.WaitReply(), &held);
  EXPECT_EQ(second_client.WaitReply(), &other);
  EXPECT_EQ(recording_.Events(), (Events{"start", "held", "released", "other"}));

  Signal(second, SIGBREAKF_CTRL_C);
  EXPECT_EQ(JoinTask(second), 0);
}

TEST(ReplyUnrunTest, RepliesEveryQueuedMessageUntouchedInOrder) {
  MsgPort* port = CreatePort(nullptr, 0);
  MsgPort* reply = CreatePort(nullptr, 0);
  CommandMessage messages[3] = {MakeCommand("FPDF_GetPageCount", {1}), MakeCommand("x"),
                                MakeCommand("")};
  int sentinel = 0;
  for (CommandMessage& message : messages) {
    message.cm_Result = &sentinel;
    message.cm_Message.mn_ReplyPort = reply;
    PutMsg(port, &message.cm_Message);
  }
  ReplyUnrun(port);
  EXPECT_EQ(GetMsg(port), nullptr);
  for (CommandMessage& message : messages) {
    EXPECT_EQ(GetMsg(reply), &message.cm_Message);
    EXPECT_EQ(ResultAddress(message), &sentinel);
  }
  DeletePort(reply);
  DeletePort(port);
}

}  // namespace
