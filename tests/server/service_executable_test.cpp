// The service executable as a user runs it: it stops on Ctrl-C (SIGINT) and
// on SIGTERM with exit code 0 and prints nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>

#include "tests/support/program_run.h"

namespace {

struct StopCase {
  int host_signal;
  const char* label;
};

void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.label; }

class ServiceExecutableTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(ServiceExecutableTest, StopsWithExitCodeZero) {
  ProgramRun how;
  how.signals = {GetParam().host_signal};
  ProgramOutcome run = RunProgram({TESSERIN_SERVICE_BINARY}, how);
  ASSERT_EQ(run.end_signal, 0) << "ended by signal " << run.end_signal;
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Signals, ServiceExecutableTest,
                         ::testing::Values(StopCase{SIGINT, "sigint"}, StopCase{SIGTERM, "sigterm"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
