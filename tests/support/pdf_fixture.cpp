/*
 * Writes test PDFs as text: MakeDocument builds catalog, page tree, page and content objects, and
 * MakePdf numbers them from 1 in order and adds a cross-reference table from the byte offsets it
 * records. TempFile and TempFolder make unique names under $TMPDIR or /tmp and remove them in
 * their destructors.
 */
#include "tests/support/pdf_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace {

// Where temporary files and folders go: $TMPDIR when it is set.
std::string TemporaryBase() {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return folder && *folder ? folder : "/tmp";
}

}  // namespace

std::string MakePdf(const std::vector<std::string>& objects) {
  std::string out = "%PDF-1.7\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // The offset before the object header is what its cross-reference entry records.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = out.size();
  // n objects take n + 1 entries; entry 0 is the free head.
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    // Each entry is exactly 20 bytes: ten-digit offset, generation 00000 and the in-use mark.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

std::string MakeDocument(const std::vector<PageSpec>& pages, const std::string& pages_entries) {
  // Objects: 1 catalog, 2 page tree, then a page and its content per page.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
  std::string kids;
  for (const PageSpec& page : pages) {
    // Pages with content take two objects each: the first page is object 3 with content 4, the
    // next page 5.
    const size_t page_number = objects.size() + 1;
    kids += std::to_string(page_number) + " 0 R ";
    std::string dict = "<< ";
    if (!page.type.empty()) dict += "/Type " + page.type + " ";
    dict += "/Parent 2 0 R " + page.entries;
    if (!page.content.empty()) dict += " /Contents " + std::to_string(page_number + 1) + " 0 R";
    dict += " >>";
    objects.push_back(dict);
    if (!page.content.empty()) {
      objects.push_back("<< /Length " + std::to_string(page.content.size()) + " >>\nstream\n" +
                        page.content + "\nendstream");
    }
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) +
               " " + pages_entries + " >>";
  return MakePdf(objects);
}

TempFile::TempFile(const std::string& contents, const std::string& suffix) {
  std::string pattern = TemporaryBase() + "/tesserin-XXXXXX" + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // The last suffix.size() characters stay fixed, so only the Xs are replaced.
  int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) throw std::runtime_error("cannot make a temporary file");
  // Only the unique name is needed; the contents are written through a new stream.
  close(fd);
  path_ = name.data();
  std::ofstream(path_, std::ios::binary) << contents;
}

TempFile::~TempFile() { std::remove(path_.c_str()); }

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = TemporaryBase() + "/" + prefix + "-XXXXXX";
  // mkdtemp fills in the Xs of the pattern in place.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Errors are ignored so that the destructor does not throw.
  std::filesystem::remove_all(path_, ignored);
}
