// signal() in a program linked with the start-up: SIGINT's disposition is
// kept for the C library and the process's SIGINT, the host's stop request,
// is left as it was; other signals are set as usual.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

namespace {

using SignalHandler = void (*)(int);

SignalHandler ProcessDisposition(int signal_number) {
  struct sigaction now {};
  sigaction(signal_number, nullptr, &now);
  return now.sa_handler;
}

// A Ctrl-C that the start-up has not taken yet: blocked and pending. It is
// aimed at this thread so that nothing else can take it meanwhile.
class PendingSigint {
 public:
  PendingSigint() {
    sigemptyset(&sigint_);
    sigaddset(&sigint_, SIGINT);
    pthread_sigmask(SIG_BLOCK, &sigint_, &mask_before_);
    pthread_kill(pthread_self(), SIGINT);
  }
  ~PendingSigint() {
    const timespec no_wait{0, 0};
    sigtimedwait(&sigint_, nullptr, &no_wait);
    pthread_sigmask(SIG_SETMASK, &mask_before_, nullptr);
  }
  bool StillPending() const {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGINT) == 1;
  }

 private:
  sigset_t sigint_, mask_before_;
};

TEST(CLibrarySigintTest, IgnoringItKeepsAPendingStopAndTheProcessDisposition) {
  const SignalHandler process_before = ProcessDisposition(SIGINT);
  PendingSigint stop;
  ASSERT_TRUE(stop.StillPending());

  const SignalHandler kept_before = signal(SIGINT, SIG_IGN);
  EXPECT_TRUE(stop.StillPending());
  EXPECT_EQ(ProcessDisposition(SIGINT), process_before);
  EXPECT_EQ(signal(SIGINT, kept_before), SIG_IGN);
}

TEST(CLibrarySigintTest, OtherSignalsReachTheProcess) {
  const SignalHandler before = signal(SIGUSR2, SIG_IGN);
  EXPECT_EQ(ProcessDisposition(SIGUSR2), SIG_IGN);
  signal(SIGUSR2, before);
  EXPECT_EQ(ProcessDisposition(SIGUSR2), before);
}

}  // namespace
