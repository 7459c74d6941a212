// Document and page commands through the port, on documents the tests make.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "pdf_additions/pdf_library.h"
#include "tests/support/non_file_paths.h"
#include "tests/support/pdf_fixture.h"
#include "tests/support/service_fixture.h"
#include "tests/support/watchdog.h"

namespace {

// Helpers that each send one command and read its slot at once, so the value is copied out before
// a later command of the same kind overwrites the shared slot.
class DocumentCommandsTest : public ServiceFixture {
 protected:
  const void* LoadDocument(const char* path, const char* password = nullptr) {
    // A null password goes as a null word.
    return ResultPointer(Call("FPDF_LoadDocument", {Word(path), Word(password)}));
  }
  const void* LoadPage(const void* document, int index) {
    return ResultPointer(Call("FPDF_LoadPage", {Word(document), Word(index)}));
  }
  double Width(const void* page) { return ResultDouble(Call("FPDF_GetPageWidth", {Word(page)})); }
  double Height(const void* page) { return ResultDouble(Call("FPDF_GetPageHeight", {Word(page)})); }
  void ClosePage(const void* page) { Call("FPDF_ClosePage", {Word(page)}); }
  void CloseDocument(const void* document) { Call("FPDF_CloseDocument", {Word(document)}); }
};

TEST_F(DocumentCommandsTest, LoadFailuresGiveNullInThePointerSlot) {
  // The text content and .txt suffix give the library a file that exists but is not a PDF.
  TempFile not_pdf("this is plain text, not a PDF\n", ".txt");
  // The encrypted fixture opens only with "secret", as the end of the test shows, so both no
  // password and "wrong" must fail.
  const std::string encrypted = std::string(TESSERIN_FIXTURES) + "/encrypted.pdf";
  struct Case {
    const char* path;
    const char* password;
  } cases[] = {
      {"/nonexistent/missing.pdf", nullptr},
      {not_pdf.path(), nullptr},
      {encrypted.c_str(), nullptr},
      {encrypted.c_str(), "wrong"},
      {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    CommandMessage load = Call("FPDF_LoadDocument", {Word(c.path), Word(c.password)});
    // Checked first so that a null result is known to be a written null, not a slot that was never
    // set.
    ASSERT_NE(ResultAddress(load), nullptr) << (c.path ? c.path : "(null path)");
    EXPECT_EQ(ResultPointer(load), nullptr) << (c.path ? c.path : "(null path)");
  }
  const void* opened = LoadDocument(encrypted.c_str(), "secret");
  EXPECT_NE(opened, nullptr);
  CloseDocument(opened);
}

TEST_F(DocumentCommandsTest, NullPathGivesNullWithoutCallingTheLibrary) {
  // The library notes why each load that it sees fails, a null path's
  // (a file error) included; one that it never saw leaves the note before.
  TempFile not_pdf("this is plain text, not a PDF\n", ".txt");
  EXPECT_EQ(LoadDocument(not_pdf.path()), nullptr);
  // The nonzero code that the format failure left behind, kept to compare with after the null-path
  // load.
  const unsigned long format_error = FPDF_GetLastError();
  ASSERT_NE(format_error, 0u);
  // Both the path word and the password word are null.
  CommandMessage load = Call("FPDF_LoadDocument", {0, 0});
  ASSERT_NE(ResultAddress(load), nullptr);
  EXPECT_EQ(ResultPointer(load), nullptr);
  EXPECT_EQ(FPDF_GetLastError(), format_error);
}

TEST_F(DocumentCommandsTest, PathsThatAreNotRegularFilesGiveNullWithoutCallingTheLibrary) {
  // A FIFO that no one writes to would hold the service's task in its open
  // for good, and every client with it; the watchdog ends the test then.
  NonFilePaths paths;
  // Atomic because the watchdog's callback reads the index from another thread while this loop
  // advances it.
  std::atomic<size_t> current{0};
  // If 30 seconds pass, the watchdog's message names the kind of path that was being loaded.
  Watchdog watchdog(std::chrono::seconds(30),
                    [&] { return std::string("loading the ") + paths.all()[current].kind; });
  const std::string encrypted = std::string(TESSERIN_FIXTURES) + "/encrypted.pdf";
  TempFile document(MakeDocument({PageSpec{}}));
  const std::string link = std::string(document.path()) + ".link";
  std::filesystem::create_symlink(document.path(), link);

  for (; current < paths.all().size(); ++current) {
    const NonFilePath& path = paths.all()[current];
    // The library notes why each load that it sees fails; a load that it
    // never saw leaves the wrong password's note, which no such path gives.
    CommandMessage wrong_password = Call("FPDF_LoadDocument", {Word(encrypted.c_str()), Word("x")});
    const unsigned long password_error = FPDF_GetLastError();
    EXPECT_NE(password_error, 0u);
    CommandMessage load = Call("FPDF_LoadDocument", {Word(path.path.c_str()), 0});
    EXPECT_EQ(ResultAddress(load), ResultAddress(wrong_password)) << path.kind;
    EXPECT_EQ(ResultPointer(load), nullptr) << path.kind;
    EXPECT_EQ(FPDF_GetLastError(), password_error) << path.kind;

    // A new client is served next; a link to a regular file is one.
    CommandClient next;
    // The link is loaded through a second client, so a service task still stuck on the path above
    // would fail this check.
    RemoteLibrary library(next);
    FPDF_DOCUMENT opened = library.LoadDocument(link.c_str());
    EXPECT_EQ(library.GetPageCount(opened), 1) << path.kind;
    library.CloseDocument(opened);
  }
  std::filesystem::remove(link);
}

TEST_F(DocumentCommandsTest, NullAndEmptyPasswordAreTheSame) {
  TempFile document(MakeDocument({PageSpec{}}));
  const void* with_null = LoadDocument(document.path(), nullptr);
  const void* with_empty = LoadDocument(document.path(), "");
  ASSERT_NE(with_null, nullptr);
  ASSERT_NE(with_empty, nullptr);
  CloseDocument(with_null);
  CloseDocument(with_empty);
}

// Two loads of one file give distinct handles; closing the first still leaves the second reporting
// its 2 pages and loading page 1.
TEST_F(DocumentCommandsTest, TwoLoadsOfOneFileAreIndependent) {
  TempFile file(MakeDocument({PageSpec{}, PageSpec{}}));
  const void* first = LoadDocument(file.path());
  const void* second = LoadDocument(file.path());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  CloseDocument(first);
  EXPECT_EQ(ResultInteger(Call("FPDF_GetPageCount", {Word(second)})), 2);
  const void* page = LoadPage(second, 1);
  EXPECT_NE(page, nullptr);
  ClosePage(page);
  CloseDocument(second);
}

// Null handles give 0 from the count and 0.0 from both sizes, and both closes leave the result
// address null.
TEST_F(DocumentCommandsTest, NullHandlesGiveZeroAndCloseDoesNothing) {
  EXPECT_EQ(ResultInteger(Call("FPDF_GetPageCount", {0})), 0);
  EXPECT_EQ(Width(nullptr), 0.0);
  EXPECT_EQ(Height(nullptr), 0.0);
  for (const char* close : {"FPDF_CloseDocument", "FPDF_ClosePage"}) {
    CommandMessage message = Call(close, {0});
    EXPECT_EQ(ResultAddress(message), nullptr);
  }
}

// The document has pages 0 and 1 only, so -1 and 2 are out of range, and a null document gives
// null for any index.
TEST_F(DocumentCommandsTest, PageIndexesOutsideTheDocumentGiveNull) {
  TempFile file(MakeDocument({PageSpec{}, PageSpec{}}));
  const void* document = LoadDocument(file.path());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(LoadPage(document, -1), nullptr);
  EXPECT_EQ(LoadPage(document, 2), nullptr);
  EXPECT_EQ(LoadPage(nullptr, 0), nullptr);

  // Loading one page twice gives two handles; closing one leaves the other readable, with width
  // 200 for a default page.
  const void* first = LoadPage(document, 0);
  const void* again = LoadPage(document, 0);
  ASSERT_TRUE(first && again);
  EXPECT_NE(first, again);
  ClosePage(first);
  EXPECT_EQ(Width(again), 200.0);
  ClosePage(again);
  CloseDocument(document);
}

// page_entries go into the page dictionary and tree_entries into the page tree (MakeDocument's
// second argument); media_box_result is the value expected in the integer slot.
struct SizeCase {
  const char* label;
  std::string page_entries;
  std::string tree_entries;
  double width, height;
  int media_box_result;
  float media_box[4];  // as written by the command, or untouched (-1)
};

TEST_F(DocumentCommandsTest, SizesAndMediaBoxes) {
  // Rotations of 90, 270 and -90 swap the sizes, inherited or not. With no box the sizes are 612
  // by 792 and the media box call gives 0. A box inherited from the tree sets the sizes but the
  // call still gives 0. A crop box of 100..300 by 100..500 gives 200 by 400.
  const SizeCase cases[] = {
      {"rotate 0", "/MediaBox [0 0 612 792] /Rotate 0", "", 612, 792, 1, {0, 0, 612, 792}},
      {"rotate 90", "/MediaBox [0 0 612 792] /Rotate 90", "", 792, 612, 1, {0, 0, 612, 792}},
      {"rotate 270", "/MediaBox [0 0 612 792] /Rotate 270", "", 792, 612, 1, {0, 0, 612, 792}},
      {"rotate -90", "/MediaBox [0 0 612 792] /Rotate -90", "", 792, 612, 1, {0, 0, 612, 792}},
      {"inherited rotate", "/MediaBox [0 0 612 792]", "/Rotate 90", 792, 612, 1, {0, 0, 612, 792}},
      {"no box anywhere", "", "", 612, 792, 0, {-1, -1, -1, -1}},
      {"reversed box", "/MediaBox [612 792 0 0]", "", 612, 792, 1, {612, 792, 0, 0}},
      {"inherited box", "", "/MediaBox [0 0 300 400]", 300, 400, 0, {-1, -1, -1, -1}},
      {"two items", "/MediaBox [10 20]", "", 612, 792, 1, {10, 20, 0, 0}},
      {"crop box inside", "/MediaBox [0 0 612 792] /CropBox [100 100 300 500]", "", 200, 400, 1,
       {0, 0, 612, 792}},
      {"fractional", "/MediaBox [0 0 100.5 50.25]", "", 100.5, 50.25, 1, {0, 0, 100.5f, 50.25f}},
  };
  for (const SizeCase& c : cases) {
    TempFile file(MakeDocument({PageSpec{c.page_entries}}, c.tree_entries));
    const void* document = LoadDocument(file.path());
    const void* page = LoadPage(document, 0);
    ASSERT_NE(page, nullptr) << c.label;
    EXPECT_EQ(Width(page), c.width) << c.label;
    EXPECT_EQ(Height(page), c.height) << c.label;

    // Starting at -1 shows which items the command wrote.
    float box[4] = {-1, -1, -1, -1};
    // Five words: the page, then the addresses of left, bottom, right and top.
    CommandMessage media = Call("FPDFPage_GetMediaBox", {Word(page), Word(&box[0]), Word(&box[1]),
                                                         Word(&box[2]), Word(&box[3])});
    EXPECT_EQ(ResultInteger(media), c.media_box_result) << c.label;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(box[i], c.media_box[i]) << c.label << " item " << i;
    ClosePage(page);
    CloseDocument(document);
  }
}

TEST_F(DocumentCommandsTest, MediaBoxOfANullPageIsZero) {
  float box[4] = {-1, -1, -1, -1};
  CommandMessage media = Call("FPDFPage_GetMediaBox",
                              {0, Word(&box[0]), Word(&box[1]), Word(&box[2]), Word(&box[3])});
  EXPECT_EQ(ResultInteger(media), 0);
  EXPECT_EQ(box[0], -1);
}

// Each round nulls one of the four addresses in turn; any null one makes the command give 0 and
// write none of the items, not even those at valid addresses.
TEST_F(DocumentCommandsTest, NullMediaBoxAddressesWriteNothing) {
  TempFile file(MakeDocument({PageSpec{"/MediaBox [0 0 612 792]"}}));
  const void* document = LoadDocument(file.path());
  const void* page = LoadPage(document, 0);
  ASSERT_NE(page, nullptr);
  for (int missing = 0; missing < 4; ++missing) {
    float box[4] = {-1, -1, -1, -1};
    ArgumentWord words[4] = {Word(&box[0]), Word(&box[1]), Word(&box[2]), Word(&box[3])};
    words[missing] = 0;
    CommandMessage media =
        Call("FPDFPage_GetMediaBox", {Word(page), words[0], words[1], words[2], words[3]});
    EXPECT_EQ(ResultInteger(media), 0) << "null item " << missing;
    for (float item : box) EXPECT_EQ(item, -1) << "null item " << missing;
  }
  ClosePage(page);
  CloseDocument(document);
}

TEST_F(DocumentCommandsTest, RelativePathsResolveAgainstTheServiceDirectory) {
  // The service is a task of this process, so both share one directory.
  TempFile file(MakeDocument({PageSpec{}}));
  std::string path = file.path();
  std::string folder = path.substr(0, path.rfind('/'));
  std::string name = path.substr(path.rfind('/') + 1);
  // getcwd fails on a path longer than the buffer, which the assertion then reports.
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  // chdir changes the directory of the whole process, so the service task, being part of it,
  // resolves the bare file name against the folder.
  ASSERT_EQ(chdir(folder.c_str()), 0);
  const void* document = LoadDocument(name.c_str());
  EXPECT_NE(document, nullptr);
  ASSERT_EQ(chdir(previous), 0);
  // Closed only after the previous directory is restored.
  CloseDocument(document);
}

}  // namespace
