#include "tests/support/non_file_paths.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

NonFilePaths::NonFilePaths() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/tesserin-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  folder_ = pattern;
  const std::string folder = folder_ + "/folder.pdf";
  const std::string fifo = folder_ + "/fifo.pdf";
  std::error_code error;
  if (!std::filesystem::create_directory(folder, error) || mkfifo(fifo.c_str(), 0600) != 0) {
    std::filesystem::remove_all(folder_, error);
    throw std::runtime_error("cannot make a folder and a FIFO");
  }
  paths_ = {{"folder", folder}, {"device", "/dev/null"}, {"FIFO", fifo}};
}

NonFilePaths::~NonFilePaths() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}
