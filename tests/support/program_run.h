// Running one of the project's executables as a user would, in a child
// process, and collecting what it printed and how it ended.
#ifndef TESSERIN_TESTS_SUPPORT_PROGRAM_RUN_H
#define TESSERIN_TESTS_SUPPORT_PROGRAM_RUN_H

#include <string>
#include <vector>

struct ProgramRun {
  // The folder it runs in; empty for the test's own.
  std::string folder;
  // Its standard error is a terminal rather than a pipe.
  bool error_to_terminal = false;
  // A signal sent as soon as it started (0 for none). The program starts
  // with SIGINT and SIGTERM blocked, as a shell's Ctrl-C may come at any
  // moment, so the signal waits until its start-up takes it.
  int signal_at_start = 0;
};

struct ProgramOutcome {
  int exit_code = -1;    // -1 unless it exited
  int end_signal = 0;    // the signal that ended it, if one did
  std::string out, err;  // standard output and standard error
};

// argv[0] is the program's path.
ProgramOutcome RunProgram(const std::vector<std::string>& argv, const ProgramRun& how = {});

#endif
