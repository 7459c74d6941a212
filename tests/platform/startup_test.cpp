// Start-up ends processes, so each case runs in a child process.
#include "platform/startup.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/signals.h"

namespace {

class StartupTest : public ::testing::Test {
 protected:
  // Threadsafe unless the runner chose a style: under user-mode emulation
  // the child cannot exec the test program again, so that run chooses fast.
  void SetUp() override {
    if (std::getenv("GTEST_DEATH_TEST_STYLE") == nullptr) {
      GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
  }
};

char g_program[] = "startup_test";
char* g_argv[] = {g_program, nullptr};

int ReturnSeven(int, char**) { return 7; }
int Throw(int, char**) { throw std::runtime_error("escaped"); }
int Abort(int, char**) { std::abort(); }

// Whether CTRL-C reaches the calling task within five seconds, so that a
// stop that never comes fails the case instead of hanging it.
bool CtrlCArrives() {
  Task* self = FindTask(nullptr);
  const uint32_t deadline_signal = 1u << AllocSignal(-1);
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  std::thread deadline([&] {
    std::unique_lock<std::mutex> hold(mutex);
    if (!changed.wait_for(hold, std::chrono::seconds(5), [&] { return done; })) {
      Signal(self, deadline_signal);
    }
  });
  const uint32_t received = Wait(SIGBREAKF_CTRL_C | deadline_signal);
  {
    std::lock_guard<std::mutex> hold(mutex);
    done = true;
  }
  changed.notify_all();
  deadline.join();
  return (received & SIGBREAKF_CTRL_C) != 0;
}

// Ignores the C library's SIGINT as the service does, then asks the host
// for the stop signal and reports whether it came as CTRL-C.
template <int kHostSignal>
int StopBy(int, char**) {
  signal(SIGINT, SIG_IGN);
  kill(getpid(), kHostSignal);
  return CtrlCArrives() ? 3 : 4;
}

// A SIGUSR1 from outside, then both stop signals. SIGUSR1 is taken before
// SIGTERM (the lower number goes first when both are pending), so the first
// CTRL-C shows that the start-up was still forwarding after it.
int StopAfterOutsideSigusr1(int, char**) {
  signal(SIGINT, SIG_IGN);
  kill(getpid(), SIGUSR1);
  for (int stop : {SIGTERM, SIGINT}) {
    kill(getpid(), stop);
    if (!CtrlCArrives()) return 4;
  }
  return 3;
}

// Ignores the C library's SIGINT at once, as the service does, and reports
// whether a stop that was already pending still came as CTRL-C.
int IgnoreSigintThenWait(int, char**) {
  signal(SIGINT, SIG_IGN);
  return CtrlCArrives() ? 3 : 4;
}

// A Ctrl-C pressed while the program is still starting.
int StartWithSigintPending() {
  sigset_t sigint;
  sigemptyset(&sigint);
  sigaddset(&sigint, SIGINT);
  pthread_sigmask(SIG_BLOCK, &sigint, nullptr);
  kill(getpid(), SIGINT);
  return RunStartup(IgnoreSigintThenWait, 1, g_argv);
}

TEST_F(StartupTest, EntryResultIsTheExitCode) {
  EXPECT_EXIT(std::exit(RunStartup(ReturnSeven, 1, g_argv)), ::testing::ExitedWithCode(7), "");
}

TEST_F(StartupTest, UncaughtExceptionEndsWithTwenty) {
  EXPECT_EXIT(std::exit(RunStartup(Throw, 1, g_argv)), ::testing::ExitedWithCode(20),
              "escaped(.|\n)*abort");
}

TEST_F(StartupTest, AbortEndsWithTwenty) {
  EXPECT_EXIT(std::exit(RunStartup(Abort, 1, g_argv)), ::testing::ExitedWithCode(20), "abort");
}

TEST_F(StartupTest, SigintReachesTheTaskAsCtrlCAfterItIgnoresSigint) {
  EXPECT_EXIT(std::exit(RunStartup(StopBy<SIGINT>, 1, g_argv)), ::testing::ExitedWithCode(3), "");
}

TEST_F(StartupTest, SigintPendingAtStartSurvivesTheTaskIgnoringSigint) {
  EXPECT_EXIT(std::exit(StartWithSigintPending()), ::testing::ExitedWithCode(3), "");
}

TEST_F(StartupTest, SigtermReachesTheTaskAsCtrlC) {
  EXPECT_EXIT(std::exit(RunStartup(StopBy<SIGTERM>, 1, g_argv)), ::testing::ExitedWithCode(3), "");
}

TEST_F(StartupTest, Sigusr1FromOutsideLeavesBothStopsForwarded) {
  EXPECT_EXIT(std::exit(RunStartup(StopAfterOutsideSigusr1, 1, g_argv)),
              ::testing::ExitedWithCode(3), "");
}

}  // namespace
