// Start-up: runs the main task and turns the host's stop requests and fatal
// ends into what the target gives.
//
// Threads: the process's main thread starts the main task, then sleeps in
// sigwait and forwards SIGINT and SIGTERM to the main task as CTRL-C until
// the task tells it, with SIGUSR1, that its entry has returned; a SIGUSR1
// from anywhere else is taken and dropped. A stop that came before the main
// thread got to sigwait waits for it there: the task's signal(SIGINT, ...)
// never reaches the kernel (c_library_sigint.cpp), so nothing discards it.
// The task record stays valid all that time, since only this thread joins it.
#include "platform/startup.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/signals.h"

namespace {

// Written once by RunStartup before the main task starts.
TaskEntry g_entry = nullptr;
pthread_t g_main_thread;

// Set by the main task just before its notice, so that only the notice ends
// the forwarding: a SIGUSR1 sent from outside finds it still false.
std::atomic<bool> g_entry_returned{false};

constexpr int kExitFatal = 20;

extern "C" void EndOnAbort(int) {
  static const char notice[] = "*** abort: task ended with exit code 20\n";
  ssize_t ignored = write(STDERR_FILENO, notice, sizeof notice - 1);
  (void)ignored;
  _exit(kExitFatal);
}

int RunMainEntry(int argc, char** argv) {
  int code = g_entry(argc, argv);
  g_entry_returned.store(true, std::memory_order_release);
  pthread_kill(g_main_thread, SIGUSR1);
  return code;
}

sigset_t StartupSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGUSR1);
  return set;
}

}  // namespace

extern "C" int RunStartup(TaskEntry entry, int argc, char** argv) {
  // The target's console shows each line as it is written.
  setvbuf(stdout, nullptr, _IOLBF, 0);

  struct sigaction on_abort {};
  on_abort.sa_handler = EndOnAbort;
  sigemptyset(&on_abort.sa_mask);
  sigaction(SIGABRT, &on_abort, nullptr);

  // Blocked before any thread starts, so every thread inherits the mask and
  // only sigwait below takes these signals.
  sigset_t signals = StartupSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  g_entry = entry;
  g_main_thread = pthread_self();
  Task* task = StartTask(argc > 0 ? argv[0] : "", RunMainEntry, argc, argv);
  if (!task) {
    std::fputs("*** cannot start the main task\n", stderr);
    return kExitFatal;
  }
  for (;;) {
    int signal_number = 0;
    if (sigwait(&signals, &signal_number) != 0) continue;
    if (signal_number != SIGUSR1) {
      Signal(task, SIGBREAKF_CTRL_C);
    } else if (g_entry_returned.load(std::memory_order_acquire)) {
      break;
    }
  }
  return JoinTask(task);
}
