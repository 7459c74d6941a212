#include "tests/support/program_run.h"

#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &stop_signals);
  posix_spawnattr_setsigdefault(&attributes, &stop_signals);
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
  if (spawned == 0 && how.signal_at_start != 0) kill(pid, how.signal_at_start);

  // Both streams at once, so that neither fills its pipe and stalls it.
  std::thread error_reader([&] { outcome.err = ReadAll(err[0]); });
  outcome.out = ReadAll(out[0]);
  error_reader.join();
  int status = 0;
  if (spawned == 0 && waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.end_signal = WTERMSIG(status);
  }
  return outcome;
}
