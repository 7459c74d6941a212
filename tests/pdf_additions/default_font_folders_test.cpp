// The font folders the library searches: the platform's two folders when it
// is started without a list (through the service, which starts it so), and
// a caller's own list passed through unchanged (calling the library).
//
// A page that names a font shows exactly the face it found, pixel for pixel
// the same as a page that embeds that face's file; the library's stand-in
// for a face it did not find looks different.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "pdf_additions/pdf_library.h"
#include "tests/support/font_folders.h"
#include "tests/support/pdf_fixture.h"
#include "tests/support/service_fixture.h"
#include "tools/remote_library.h"

namespace {

using Pixels = std::vector<uint8_t>;
constexpr int kWidth = 200;
constexpr int kHeight = 100;

const std::string kFirstFolder = "SYS:Fonts/_ttf/";
const std::string kSecondFolder = "SYS:MorphOS/Fonts/_ttf/";
const std::string kTestFonts = TESSERIN_TEST_FONTS "/";

const std::string kLiberationSerif = kLiberationFonts + "LiberationSerif-Regular.ttf";
const std::string kLiberationSans = kLiberationFonts + "LiberationSans-Regular.ttf";
const std::string kLiberationMono = kLiberationFonts + "LiberationMono-Regular.ttf";
const std::string kFreeSerif = kFreeFonts + "FreeSerif.ttf";
const std::string kFreeSans = kFreeFonts + "FreeSans.ttf";

// A font name and the file of the face that it may find.
struct FaceCheck {
  std::string name;
  std::string face_file;
};

// For each check a page naming the font, then a page embedding the face.
std::vector<FontPage> CheckPages(const std::vector<FaceCheck>& checks) {
  std::vector<FontPage> pages;
  for (const FaceCheck& check : checks) {
    pages.push_back(FontPage::Named(check.name));
    pages.push_back(FontPage::Embedded(check.face_file));
  }
  return pages;
}

bool HasInk(const Pixels& pixels) {
  for (uint8_t byte : pixels) {
    if (byte < 0x80) return true;
  }
  return false;
}

// Given the rendered CheckPages, whether each named page shows its face.
// One that does not must show text all the same, in the stand-in.
std::vector<bool> FacesUsed(const std::vector<Pixels>& pages) {
  std::vector<bool> used;
  for (size_t i = 0; i + 1 < pages.size(); i += 2) {
    used.push_back(pages[i] == pages[i + 1]);
    EXPECT_TRUE(HasInk(pages[i])) << "page " << i << " shows no text";
  }
  return used;
}

// Through the service's port: its library is started without a folder list.
class DefaultFontFoldersTest : public ServiceFixture {
 protected:
  void TearDown() override {
    if (document_) library_->CloseDocument(document_);
    ServiceFixture::TearDown();
  }

  void Open(const std::vector<FontPage>& pages) {
    file_ = std::make_unique<TempFile>(FontPagesDocument(pages));
    document_ = library_->LoadDocument(file_->path());
    ASSERT_NE(document_, nullptr);
  }

  // Loads the page, renders it on white and closes it again.
  Pixels Render(int index) {
    FPDF_PAGE page = library_->LoadPage(document_, index);
    EXPECT_NE(page, nullptr);
    FPDF_BITMAP bitmap = library_->BitmapCreate(kWidth, kHeight, 0);
    EXPECT_NE(bitmap, nullptr);
    library_->BitmapFillRect(bitmap, 0, 0, kWidth, kHeight, 0xFFFFFFFF);
    library_->RenderPageBitmap(bitmap, page, 0, 0, kWidth, kHeight, 0, 0);
    const auto* buffer = static_cast<const uint8_t*>(library_->BitmapGetBuffer(bitmap));
    Pixels pixels(buffer, buffer + library_->BitmapGetStride(bitmap) * kHeight);
    library_->BitmapDestroy(bitmap);
    library_->ClosePage(page);
    return pixels;
  }

  std::vector<bool> FacesUsed(const std::vector<FaceCheck>& checks) {
    Open(CheckPages(checks));
    std::vector<Pixels> pages;
    for (size_t i = 0; i < 2 * checks.size(); ++i) pages.push_back(Render(static_cast<int>(i)));
    return ::FacesUsed(pages);
  }

  // Made before the service starts and removed after it stops.
  TempCurrentFolder folder_;
  std::unique_ptr<TempFile> file_;
  FPDF_DOCUMENT document_ = nullptr;
};

// Every face here is installed in the host's own font folders too, so the
// library would find each of them if it searched those.
TEST_F(DefaultFontFoldersTest, FacesInEitherFolderOrItsSubFoldersAreUsed) {
  PlaceFont(kLiberationSerif, kFirstFolder + "LiberationSerif-Regular.ttf");
  PlaceFont(kFreeSerif, kFirstFolder + "free/serif/FreeSerif.ttf");
  PlaceFont(kLiberationSans, kSecondFolder + "LiberationSans-Regular.ttf");
  EXPECT_EQ(FacesUsed({{"LiberationSerif", kLiberationSerif},
                       {"FreeSerif", kFreeSerif},
                       {"LiberationSans", kLiberationSans},
                       {"LiberationMono", kLiberationMono}}),
            (std::vector<bool>{true, true, true, false}));
}

TEST_F(DefaultFontFoldersTest, WithoutEitherFolderEveryPageShowsTheStandIn) {
  EXPECT_EQ(FacesUsed({{"LiberationSerif", kLiberationSerif},
                       {"FreeSerif", kFreeSerif},
                       {"LiberationSans", kLiberationSans}}),
            (std::vector<bool>{false, false, false}));
}

// Two made-up faces, each under one name in both folders, a different face
// in each.
TEST_F(DefaultFontFoldersTest, OfTwoFacesWithOneNameTheFirstFoldersWins) {
  PlaceFont(kTestFonts + "TwinA-Mono.ttf", kFirstFolder + "TwinA.ttf");
  PlaceFont(kTestFonts + "TwinA-Serif.ttf", kSecondFolder + "TwinA.ttf");
  PlaceFont(kTestFonts + "TwinB-Serif.ttf", kFirstFolder + "TwinB.ttf");
  PlaceFont(kTestFonts + "TwinB-Mono.ttf", kSecondFolder + "TwinB.ttf");
  EXPECT_EQ(FacesUsed({{"TwinA", kTestFonts + "TwinA-Mono.ttf"},
                       {"TwinA", kTestFonts + "TwinA-Serif.ttf"},
                       {"TwinB", kTestFonts + "TwinB-Serif.ttf"},
                       {"TwinB", kTestFonts + "TwinB-Mono.ttf"}}),
            (std::vector<bool>{true, false, true, false}));
}

TEST_F(DefaultFontFoldersTest, OnlyFontFileEndingsInAnyCaseCount) {
  // Each a made-up face of its own, placed under a file name of its own.
  const struct {
    const char* placed_as;
    const char* face_file;
    bool found;
  } cases[] = {
      {"upper.TTF", "EndUpperTtf.ttf", true},
      {"lower.otf", "EndLowerOtf.ttf", true},
      {"collection.TtC", "EndMixedTtc.ttc", true},
      {".ttf", "EndFour.ttf", true},
      {"backup.ttf.bak", "EndBackup.ttf", false},
      {"bitmap.fon", "EndFon.ttf", false},
      {"TTF", "EndShort.ttf", false},
  };
  std::vector<FaceCheck> checks;
  std::vector<bool> expected;
  for (const auto& c : cases) {
    const std::string face = kTestFonts + c.face_file;
    PlaceFont(face, kFirstFolder + c.placed_as);
    checks.push_back({std::filesystem::path(c.face_file).stem(), face});
    expected.push_back(c.found);
  }
  EXPECT_EQ(FacesUsed(checks), expected);
}

// The folders are read when a page first needs an installed face, neither
// when the library starts nor for a page that needs none, and never again.
TEST_F(DefaultFontFoldersTest, FoldersAreScannedOnceAtFirstNeed) {
  Open({FontPage::Blank(), FontPage::Named("LiberationSerif"), FontPage::Named("FreeSerif"),
        FontPage::Embedded(kLiberationSerif), FontPage::Embedded(kFreeSerif)});
  Render(0);
  PlaceFont(kLiberationSerif, kFirstFolder + "LiberationSerif-Regular.ttf");
  const Pixels liberation = Render(1);
  PlaceFont(kFreeSerif, kFirstFolder + "FreeSerif.ttf");
  const Pixels free_serif = Render(2);
  EXPECT_TRUE(liberation == Render(3));
  EXPECT_TRUE(free_serif != Render(4));
  EXPECT_TRUE(HasInk(free_serif));
}

// Calling the library with a record of its own: the platform folders stand
// in only for a null record or a null list; a list is searched up to its
// first null entry.
struct ListCase {
  const char* name;
  bool null_record;
  const char** folders;
  std::vector<bool> found;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

const char* kFirstEntryNull[] = {nullptr};
const char* kCutShort[] = {"first", "second", nullptr, "third", nullptr};

class FontFolderListTest : public ::testing::TestWithParam<ListCase> {
 protected:
  // Renders every page of the document, calling the library directly.
  static std::vector<Pixels> RenderAll(const std::string& pdf) {
    std::vector<Pixels> pages;
    FPDF_DOCUMENT document = FPDF_LoadMemDocument(pdf.data(), static_cast<int>(pdf.size()), nullptr);
    EXPECT_NE(document, nullptr);
    for (int i = 0; i < FPDF_GetPageCount(document); ++i) {
      FPDF_PAGE page = FPDF_LoadPage(document, i);
      FPDF_BITMAP bitmap = FPDFBitmap_Create(kWidth, kHeight, 0);
      FPDFBitmap_FillRect(bitmap, 0, 0, kWidth, kHeight, 0xFFFFFFFF);
      FPDF_RenderPageBitmap(bitmap, page, 0, 0, kWidth, kHeight, 0, 0);
      const auto* buffer = static_cast<const uint8_t*>(FPDFBitmap_GetBuffer(bitmap));
      pages.emplace_back(buffer, buffer + FPDFBitmap_GetStride(bitmap) * kHeight);
      FPDFBitmap_Destroy(bitmap);
      FPDF_ClosePage(page);
    }
    FPDF_CloseDocument(document);
    return pages;
  }

  TempCurrentFolder folder_;
};

// The library from its start until the end of the scope.
class LibraryStart {
 public:
  explicit LibraryStart(const FPDF_LIBRARY_CONFIG* config) { FPDF_InitLibraryWithConfig(config); }
  ~LibraryStart() { FPDF_DestroyLibrary(); }
  LibraryStart(const LibraryStart&) = delete;
  LibraryStart& operator=(const LibraryStart&) = delete;
};

// A face in each platform folder and in each folder that a list may name;
// every one is installed in the host's own font folders as well.
TEST_P(FontFolderListTest, FoldersSearched) {
  PlaceFont(kLiberationSerif, kFirstFolder + "LiberationSerif-Regular.ttf");
  PlaceFont(kFreeSerif, kSecondFolder + "FreeSerif.ttf");
  PlaceFont(kLiberationSans, "first/LiberationSans-Regular.ttf");
  PlaceFont(kLiberationMono, "second/LiberationMono-Regular.ttf");
  PlaceFont(kFreeSans, "third/FreeSans.ttf");
  const ListCase& c = GetParam();
  FPDF_LIBRARY_CONFIG config{};
  config.version = 2;
  config.m_pUserFontPaths = c.folders;
  LibraryStart library(c.null_record ? nullptr : &config);
  const std::string pdf = FontPagesDocument(CheckPages({{"LiberationSerif", kLiberationSerif},
                                                         {"FreeSerif", kFreeSerif},
                                                         {"LiberationSans", kLiberationSans},
                                                         {"LiberationMono", kLiberationMono},
                                                         {"FreeSans", kFreeSans}}));
  EXPECT_EQ(FacesUsed(RenderAll(pdf)), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Records, FontFolderListTest,
    ::testing::Values(ListCase{"NullRecord", true, nullptr, {true, true, false, false, false}},
                      ListCase{"NullList", false, nullptr, {true, true, false, false, false}},
                      ListCase{"FirstEntryNull", false, kFirstEntryNull,
                               {false, false, false, false, false}},
                      ListCase{"EndsAtFirstNull", false, kCutShort,
                               {false, false, true, true, false}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

}  // namespace
