// Running one of the project's executables as a user would, in a child
// process, and collecting what it printed and how it ended.
#ifndef TESSERIN_TESTS_SUPPORT_PROGRAM_RUN_H
#define TESSERIN_TESTS_SUPPORT_PROGRAM_RUN_H

#include <chrono>
#include <string>
#include <vector>

struct ProgramRun {
  // The folder it runs in; empty for the test's own.
  std::string folder;
  // Its standard error is a terminal rather than a pipe.
  bool error_to_terminal = false;
  // Signals sent in this order as soon as it started, each once the program
  // has taken the one before. The program starts with SIGINT, SIGTERM and
  // these blocked, as a shell's Ctrl-C may come at any moment, so each waits
  // until its start-up takes it.
  std::vector<int> signals;
  // A program still running after this long is ended with SIGKILL, so that
  // one that ignores its stop fails its test instead of hanging it.
  std::chrono::seconds time_limit{60};
};

struct ProgramOutcome {
  int exit_code = -1;    // -1 unless it exited
  int end_signal = 0;    // the signal that ended it, if one did
  std::string out, err;  // standard output and standard error
};

// argv[0] is the program's path.
ProgramOutcome RunProgram(const std::vector<std::string>& argv, const ProgramRun& how = {});

#endif
