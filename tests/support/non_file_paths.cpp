/*
 * Makes a folder and a FIFO inside its own temporary folder and lists them with /dev/null,
 * throwing if either cannot be made.
 */
#include "tests/support/non_file_paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

NonFilePaths::NonFilePaths() {
  const std::string folder = folder_.path() + "/folder.pdf";
  const std::string fifo = folder_.path() + "/fifo.pdf";
  std::error_code error;
  if (!std::filesystem::create_directory(folder, error) || mkfifo(fifo.c_str(), 0600) != 0) {
    throw std::runtime_error("cannot make a folder and a FIFO");
  }
  paths_ = {{"folder", folder}, {"device", "/dev/null"}, {"FIFO", fifo}};
}
