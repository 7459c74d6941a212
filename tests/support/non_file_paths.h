// Paths that name something other than a regular file, one of each kind: a
// folder, a device and a FIFO that no one writes to. Shared by the service
// tests, tesserin-render's tests and the program that runs them under
// memcheck.
#ifndef TESSERIN_TESTS_SUPPORT_NON_FILE_PATHS_H
#define TESSERIN_TESTS_SUPPORT_NON_FILE_PATHS_H

#include <string>
#include <vector>

#include "tests/support/pdf_fixture.h"

struct NonFilePath {
  const char* kind;
  std::string path;
};

// The folder and the FIFO lie in a temporary folder of their own, removed
// with the object.
class NonFilePaths {
 public:
  NonFilePaths();
  const std::vector<NonFilePath>& all() const { return paths_; }

 private:
  TempFolder folder_;
  std::vector<NonFilePath> paths_;
};

#endif
