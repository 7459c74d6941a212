// The service executable as a user runs it: it stops on Ctrl-C (SIGINT) and
// on SIGTERM with exit code 0 and prints nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>

namespace {

struct StopCase {
  int host_signal;
  const char* label;
};

void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.label; }

class ServiceExecutableTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(ServiceExecutableTest, StopsWithExitCodeZero) {
  // Started with the stop signals blocked, as a shell's Ctrl-C may come at
  // any moment: the signal waits until the start-up takes it.
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGINT);
  sigaddset(&blocked, SIGTERM);
  sigset_t defaults = blocked;
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &blocked);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  int output[2];
  ASSERT_EQ(pipe(output), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);

  char program[] = TESSERIN_SERVICE_BINARY;
  char* argv[] = {program, nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program, &actions, &attributes, argv, environ), 0);
  close(output[1]);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);

  ASSERT_EQ(kill(pid, GetParam().host_signal), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  std::string printed;
  char buffer[256];
  for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, n);
  close(output[0]);

  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(printed, "");
}

INSTANTIATE_TEST_SUITE_P(Signals, ServiceExecutableTest,
                         ::testing::Values(StopCase{SIGINT, "sigint"}, StopCase{SIGTERM, "sigterm"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
