// Small PDF files made by the tests: a document of pages given as page
// dictionary entries and content streams, with a correct cross-reference
// table, written to a temporary file.
#ifndef TESSERIN_TESTS_SUPPORT_PDF_FIXTURE_H
#define TESSERIN_TESTS_SUPPORT_PDF_FIXTURE_H

#include <string>
#include <utility>
#include <vector>

struct PageSpec {
  explicit PageSpec(std::string entries_ = "/MediaBox [0 0 200 100]", std::string content_ = "",
                    std::string type_ = "/Page")
      : entries(std::move(entries_)), content(std::move(content_)), type(std::move(type_)) {}

  // Entries of the page dictionary besides /Type, /Parent and /Contents,
  // for example "/MediaBox [0 0 200 100] /Rotate 90".
  std::string entries;
  // The page's content stream; none when empty.
  std::string content;
  // The page's /Type entry as written; an empty string leaves it out.
  std::string type;
};

// Objects 1..n in order; object 1 must be the catalog.
std::string MakePdf(const std::vector<std::string>& objects);

// A document whose page tree holds the pages; pages_entries go into the
// /Pages dictionary (for example an inherited "/MediaBox [0 0 300 400]").
std::string MakeDocument(const std::vector<PageSpec>& pages,
                         const std::string& pages_entries = "");

// A file in the system's temporary folder, removed with the object.
class TempFile {
 public:
  explicit TempFile(const std::string& contents, const std::string& suffix = ".pdf");
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

// A new folder in the system's temporary folder, whose name starts with the
// prefix; removed with everything in it with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "tesserin");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

#endif
