/*
 * Builds fixtures for font tests: TempCurrentFolder moves the process into a fresh temporary
 * folder and back, PlaceFont copies font files beneath it, and FontPagesDocument writes a PDF
 * whose pages name or embed a TrueType font for the shared "Hg" text. The document's objects are
 * listed in number order, the page tree's slot is filled last once the page numbers are known, and
 * the list goes to MakePdf.
 */
#include "tests/support/font_folders.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "tests/support/pdf_fixture.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Stream(const std::string& data) {
  return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

}  // namespace

// Members are built in declaration order, so previous_ holds the directory from before folder_
// exists; a failing current_path throws out of the constructor.
TempCurrentFolder::TempCurrentFolder() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder_.path());
}

// Back to the previous folder before the temporary one is removed.
TempCurrentFolder::~TempCurrentFolder() {
  // The error_code overload keeps the destructor from throwing; a failed return is ignored.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

void PlaceFont(const std::string& source, const std::string& path) {
  const std::filesystem::path target(path);
  // A bare file name has no parent path, so no folder is made; copy_file throws when the target
  // already exists.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  std::filesystem::copy_file(source, target);
}

std::string FontPagesDocument(const std::vector<FontPage>& pages) {
  // Objects: 1 catalog, 2 page tree, 3 the text shared by every page, then
  // each page followed by its embedded font's descriptor and file.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                      Stream("BT /F1 60 Tf 20 25 Td (Hg) Tj ET")};
  std::string kids;
  for (const FontPage& page : pages) {
    // Pages start at object 4, and each embedding page takes two more numbers: with two embedded
    // pages, the first is 4 (descriptor 5, file 6) and the second is 7.
    const size_t number = objects.size() + 1;
    kids += std::to_string(number) + " 0 R ";
    std::string font;
    if (!page.file.empty()) {
      font = "/BaseFont /Embedded /FontDescriptor " + std::to_string(number + 1) + " 0 R";
    } else if (!page.name.empty()) {
      font = "/BaseFont /" + page.name;
    }
    std::string dict = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100]";
    // With neither a name nor a file, the page gets no resources and no contents, so it draws
    // nothing.
    if (!font.empty()) {
      dict += " /Resources << /Font << /F1 << /Type /Font /Subtype /TrueType " + font +
              " >> >> >> /Contents 3 0 R";
    }
    objects.push_back(dict + " >>");
    if (!page.file.empty()) {
      objects.push_back("<< /Type /FontDescriptor /FontName /Embedded /Flags 32 /FontBBox [0 0 0 0] "
                        "/ItalicAngle 0 /Ascent 0 /Descent 0 /CapHeight 0 /StemV 0 /FontFile2 " +
                        std::to_string(number + 2) + " 0 R >>");
      objects.push_back(Stream(ReadFile(page.file)));
    }
  }
  // The kids' numbers are known only after the loop, so the tree at index 1, object 2, is written
  // now.
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
  return MakePdf(objects);
}
