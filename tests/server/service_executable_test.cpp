// The service executable as a user runs it: it stops on Ctrl-C (SIGINT) and
// on SIGTERM with exit code 0 and prints nothing, also when a SIGUSR1 came
// from outside before the stop.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

struct StopCase {
  std::vector<int> signals;  // each sent once the service took the one before
  const char* label;
};

void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.label; }

class ServiceExecutableTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(ServiceExecutableTest, StopsWithExitCodeZero) {
  ProgramRun how;
  how.signals = GetParam().signals;
  how.time_limit = std::chrono::seconds(30);
  ProgramOutcome run = RunProgram({TESSERIN_SERVICE_BINARY}, how);
  ASSERT_EQ(run.end_signal, 0) << "ended by signal " << run.end_signal;
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Signals, ServiceExecutableTest,
                         ::testing::Values(StopCase{{SIGINT}, "sigint"},
                                           StopCase{{SIGTERM}, "sigterm"},
                                           StopCase{{SIGUSR1, SIGINT}, "sigusr1_then_sigint"},
                                           StopCase{{SIGUSR1, SIGTERM}, "sigusr1_then_sigterm"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
