#include "tests/support/program_run.h"

#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  // A terminal's other side reads EIO once the program has closed it.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fd);
  return text;
}

// Whether the signal is still pending for the whole process: its bit in the
// ShdPnd mask of /proc/PID/status. An ended program has nothing pending.
bool StillPending(pid_t pid, int signal_number) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("State:", 0) == 0 && line.find("zombie") != std::string::npos) return false;
    if (line.rfind("ShdPnd:", 0) == 0) {
      const unsigned long long pending = std::stoull(line.substr(7), nullptr, 16);
      return (pending >> (signal_number - 1)) & 1;
    }
  }
  return false;
}

// The kernel tells nobody when a process takes a signal, so this looks at
// the pending set again until it is gone or the deadline passes.
void WaitUntilTaken(pid_t pid, int signal_number, std::chrono::steady_clock::time_point deadline) {
  while (StillPending(pid, signal_number) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Ends the program with SIGKILL unless Finished() comes before the deadline.
class TimeLimit {
 public:
  TimeLimit(pid_t pid, std::chrono::steady_clock::time_point deadline)
      : thread_([this, pid, deadline] {
          std::unique_lock<std::mutex> hold(mutex_);
          if (!changed_.wait_until(hold, deadline, [this] { return finished_; })) {
            kill(pid, SIGKILL);
          }
        }) {}
  ~TimeLimit() { Finished(); }
  void Finished() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      finished_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool finished_ = false;
  std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace

ProgramOutcome RunProgram(const std::vector<std::string>& argv, const ProgramRun& how) {
  ProgramOutcome outcome;
  int out[2], err[2];
  if (pipe(out) != 0) return outcome;
  const bool err_open = how.error_to_terminal
                            ? openpty(&err[0], &err[1], nullptr, nullptr, nullptr) == 0
                            : pipe(err) == 0;
  if (!err_open) {
    close(out[0]);
    close(out[1]);
    return outcome;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  if (!how.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, how.folder.c_str());

  sigset_t held_signals;
  sigemptyset(&held_signals);
  sigaddset(&held_signals, SIGINT);
  sigaddset(&held_signals, SIGTERM);
  for (int signal_number : how.signals) sigaddset(&held_signals, signal_number);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &held_signals);
  posix_spawnattr_setsigdefault(&attributes, &held_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> words = argv;
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, pointers[0], &actions, &attributes, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(out[1]);
  close(err[1]);
  if (spawned != 0) {
    close(out[0]);
    close(err[0]);
    return outcome;
  }

  const auto deadline = std::chrono::steady_clock::now() + how.time_limit;
  TimeLimit time_limit(pid, deadline);
  // Both streams at once, so that neither fills its pipe and stalls it.
  std::thread error_reader([&] { outcome.err = ReadAll(err[0]); });
  std::thread out_reader([&] { outcome.out = ReadAll(out[0]); });
  for (size_t i = 0; i < how.signals.size(); ++i) {
    if (i > 0) WaitUntilTaken(pid, how.signals[i - 1], deadline);
    kill(pid, how.signals[i]);
  }
  // Ended but not yet reaped, so the time limit cannot kill another process.
  siginfo_t ended{};
  while (waitid(P_PID, pid, &ended, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  time_limit.Finished();
  int status = 0;
  if (waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.end_signal = WTERMSIG(status);
  }
  error_reader.join();
  out_reader.join();
  return outcome;
}
