// Reading the start of the file for the PDF header, and all of it for an
// encryption dictionary, which stays readable in encrypted documents.
#include "tools/input_check.h"

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Readers look for the header within the first 1,024 bytes.
bool HasPdfHeader(FILE* file) {
  char start[1024];
  const size_t got = std::fread(start, 1, sizeof start, file);
  return std::string_view(start, got).find("%PDF-") != std::string_view::npos;
}

bool Contains(FILE* file, std::string_view word) {
  std::vector<char> chunk(65536);
  std::string carry;
  while (const size_t got = std::fread(chunk.data(), 1, chunk.size(), file)) {
    carry.append(chunk.data(), got);
    if (carry.find(word) != std::string::npos) return true;
    carry.erase(0, carry.size() - std::min(carry.size(), word.size() - 1));
  }
  return false;
}

}  // namespace

std::string WhyNotLoaded(const std::string& path, bool password_given) {
  // The service loads regular files only, and an open of a FIFO would wait
  // for a writer.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return "not a regular file";
  }
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return errno == ENOENT ? "no such file" : std::strerror(errno);
  errno = 0;
  if (!HasPdfHeader(file.get())) {
    return std::ferror(file.get()) && errno != 0 ? std::strerror(errno) : "not a PDF file";
  }
  std::rewind(file.get());
  if (Contains(file.get(), "/Encrypt")) {
    return password_given ? "wrong password" : "the document needs a password (--password)";
  }
  return "damaged or unsupported PDF file";
}
