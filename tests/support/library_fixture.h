// Direct calls of the PDF library in a test, without the service: the
// library started for each test, and handles that close themselves.
#ifndef TESSERIN_TESTS_SUPPORT_LIBRARY_FIXTURE_H
#define TESSERIN_TESTS_SUPPORT_LIBRARY_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "pdf_additions/pdf_library.h"
#include "tests/support/pdf_fixture.h"

struct DocumentCloser {
  void operator()(FPDF_DOCUMENT document) const { FPDF_CloseDocument(document); }
};
struct PageCloser {
  void operator()(FPDF_PAGE page) const { FPDF_ClosePage(page); }
};
struct BitmapDestroyer {
  void operator()(FPDF_BITMAP bitmap) const { FPDFBitmap_Destroy(bitmap); }
};
using ScopedDocument = std::unique_ptr<std::remove_pointer_t<FPDF_DOCUMENT>, DocumentCloser>;
using ScopedPage = std::unique_ptr<std::remove_pointer_t<FPDF_PAGE>, PageCloser>;
using ScopedBitmap = std::unique_ptr<std::remove_pointer_t<FPDF_BITMAP>, BitmapDestroyer>;

// The first page of a one-page document made from a page spec, loaded
// directly; the file, document and page end together, page first.
class DirectPage {
 public:
  explicit DirectPage(const PageSpec& spec)
      : file_(MakeDocument({spec})),
        document_(FPDF_LoadDocument(file_.path(), nullptr)),
        page_(FPDF_LoadPage(document_.get(), 0)) {}
  FPDF_PAGE get() const { return page_.get(); }

 private:
  TempFile file_;
  ScopedDocument document_;
  ScopedPage page_;
};

class LibraryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FPDF_LIBRARY_CONFIG config{};
    config.version = 2;
    FPDF_InitLibraryWithConfig(&config);
  }
  void TearDown() override { FPDF_DestroyLibrary(); }
};

#endif
