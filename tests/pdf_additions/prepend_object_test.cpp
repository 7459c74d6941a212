// FPDFPage_PrependObject through the port with the real library, both with
// the object list reached directly and through the public functions alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf_additions/object_list_offset.h"
#include "pdf_additions/page_object_list.h"
#include "tests/support/drawing.h"
#include "tests/support/pdf_fixture.h"
#include "tools/remote_handles.h"
#include "tests/support/service_fixture.h"

namespace {

// Each value is handed to AllowObjectListAccess in SetUp, so every parameterised test runs once
// with PrependObject allowed to reach the page's object list and once limited to the public
// functions.
enum class ListAccess { kObjectList, kPublicFunctions };

// A 200 x 100 page whose content is one black square, 90..110 by 40..60.
const char kSquare[] = "0 0 0 rg 90 40 20 20 re f";
// The box is 200 by 100 units, so the 200 by 100 pixel renders below give one pixel per unit.
const char kMediaBox[] = "/MediaBox [0 0 200 100]";

// A red rectangle 10, 10 to 190, 90 put on the page with only its first
// point, so its bounding box is that point; finished afterwards.
void PlaceThenFinishRedRectangle(RemoteLibrary& library, FPDF_PAGE page) {
  FPDF_PAGEOBJECT late = library.CreateNewPath(10, 10);
  // At this point the path holds only (10, 10); the segments, fill and draw mode that follow are
  // all set after it is on the page.
  library.PrependObject(page, late);
  library.PathLineTo(late, 190, 10);
  library.PathLineTo(late, 190, 90);
  library.PathLineTo(late, 10, 90);
  library.PathClose(late);
  library.PathSetFillColor(late, 255, 0, 0, 255);
  library.PathSetDrawMode(late, FPDF_FILLMODE_ALTERNATE, false);
}

class PrependObjectTest : public ServiceFixture,
                          public ::testing::WithParamInterface<ListAccess> {
 protected:
  void SetUp() override {
    // The access choice is made before the base fixture's own SetUp runs.
    tesserin::AllowObjectListAccess(GetParam() == ListAccess::kObjectList);
    ServiceFixture::SetUp();
  }

  void TearDown() override {
    ServiceFixture::TearDown();
    // Direct access is turned back on, so the unparameterised ObjectListTest cases find it
    // allowed.
    tesserin::AllowObjectListAccess(true);
  }

  // The page rendered at one pixel per unit; At(x, y) takes page coordinates.
  struct PageImage {
    Pixels pixels;
    // Bitmap rows run downward while page y runs upward, so row = 99 - y; for example, y 50 is row
    // 49 and y 0 is the bottom row 99.
    uint32_t At(int x, int y) const { return pixels.At(x, 99 - y); }
  };
  PageImage Render(FPDF_PAGE page) { return {RenderPage(*library_, page, 200, 100)}; }

};

TEST_P(PrependObjectTest, FilledRectangleLiesBeneathTheContent) {
  TempFile file(MakeDocument({PageSpec{kMediaBox, kSquare}, PageSpec{kMediaBox, kSquare}}));
  RemoteDocument document(*library_, library_->LoadDocument(file.path()));
  RemotePage filled(*library_, library_->LoadPage(document.get(), 0));
  RemotePage undrawn(*library_, library_->LoadPage(document.get(), 1));
  ASSERT_TRUE(filled.get() && undrawn.get());

  // The rectangle, 20..180 by 10..90, surrounds the square and goes beneath it. So the square
  // stays black at (100, 50), red shows at (30, 50), and x 5 lies outside both.
  library_->PrependObject(filled.get(), MakeRectangle(*library_, {20, 10, 180, 90}, kRed));
  PageImage image = Render(filled.get());
  EXPECT_EQ(image.At(30, 50), kRed);
  EXPECT_EQ(image.At(100, 50), kBlack);
  EXPECT_EQ(image.At(5, 50), kWhite);

  // Without a draw mode, the rectangle is on the page but paints nothing, so (30, 50) stays white.
  library_->PrependObject(undrawn.get(),
                          MakeRectangle(*library_, {20, 10, 180, 90}, kRed, std::nullopt));
  image = Render(undrawn.get());
  EXPECT_EQ(image.At(30, 50), kWhite);
  EXPECT_EQ(image.At(100, 50), kBlack);
}

TEST_P(PrependObjectTest, TheLastOnePrependedIsPaintedFirst) {
  TempFile file(MakeDocument({PageSpec{kMediaBox, kSquare}}));
  RemoteDocument document(*library_, library_->LoadDocument(file.path()));
  RemotePage page(*library_, library_->LoadPage(document.get(), 0));
  ASSERT_EQ(FPDFPage_CountObjects(page.get()), 1);
  FPDF_PAGEOBJECT content = FPDFPage_GetObject(page.get(), 0);

  FPDF_PAGEOBJECT a = MakeRectangle(*library_, {20, 10, 120, 90}, kGreen);
  FPDF_PAGEOBJECT b = MakeRectangle(*library_, {60, 10, 180, 90}, kRed);
  // Each prepend takes index 0, so b, prepended last, comes first and is painted first. Then a is
  // painted over it, and the square over both. At x 70 both rectangles cover the pixel and a's
  // green wins; at x 150 only b's red does.
  library_->PrependObject(page.get(), a);
  library_->PrependObject(page.get(), b);

  ASSERT_EQ(FPDFPage_CountObjects(page.get()), 3);
  EXPECT_EQ(FPDFPage_GetObject(page.get(), 0), b);
  EXPECT_EQ(FPDFPage_GetObject(page.get(), 1), a);
  EXPECT_EQ(FPDFPage_GetObject(page.get(), 2), content);
  PageImage image = Render(page.get());
  EXPECT_EQ(image.At(30, 50), kGreen);
  EXPECT_EQ(image.At(70, 50), kGreen);  // A over B
  EXPECT_EQ(image.At(150, 50), kRed);
  EXPECT_EQ(image.At(100, 50), kBlack);  // the content over both
}

TEST_P(PrependObjectTest, ManyObjectsKeepTheirOrderAcrossTheListsBlocks) {
  std::string content;
  // One hundred one-unit squares along y 0, at x 0..99, each its own page object.
  for (int i = 0; i < 100; ++i) content += std::to_string(i) + " 0 1 1 re f\n";
  TempFile file(MakeDocument({PageSpec{kMediaBox, content}}));
  RemoteDocument document(*library_, library_->LoadDocument(file.path()));
  RemotePage page(*library_, library_->LoadPage(document.get(), 0));
  ASSERT_EQ(FPDFPage_CountObjects(page.get()), 100);
  std::vector<FPDF_PAGEOBJECT> expected;
  for (int i = 0; i < 100; ++i) expected.push_back(FPDFPage_GetObject(page.get(), i));

  // 150 prepends onto 100 objects make 250. Each one is mirrored by an insert at the front of
  // expected.
  for (int i = 0; i < 150; ++i) {
    // Single-point paths that draw nothing; only the order of their handles is checked.
    FPDF_PAGEOBJECT path = library_->CreateNewPath(static_cast<float>(i), 50);
    library_->PrependObject(page.get(), path);
    expected.insert(expected.begin(), path);
  }
  ASSERT_EQ(FPDFPage_CountObjects(page.get()), 250);
  for (int i = 0; i < 250; ++i) {
    // Streaming i names the first index out of order.
    ASSERT_EQ(FPDFPage_GetObject(page.get(), i), expected[static_cast<size_t>(i)]) << i;
  }
}

TEST_P(PrependObjectTest, TheBoundingBoxIsTheOneAtTheCall) {
  TempFile file(MakeDocument({PageSpec{kMediaBox}}));
  RemoteDocument document(*library_, library_->LoadDocument(file.path()));
  RemotePage control(*library_, library_->LoadPage(document.get(), 0));
  // A second handle on the same page 0, so control's prepend stays off it.
  RemotePage page(*library_, library_->LoadPage(document.get(), 0));

  // The right half of the page only: page x 100..200 on a 100-pixel bitmap.
  auto right_half = [&](FPDF_PAGE handle) {
    // The bitmap is 100 pixels wide and the page is drawn 100 pixels to its left, so bitmap pixel
    // (50, 50) lies at page x 150.
    return RenderPage(*library_, handle, 100, 100, -100, 0, 200, 100).At(50, 50);
  };
  library_->PrependObject(control.get(), MakeRectangle(*library_, {10, 10, 190, 90}, kRed));
  // A rectangle finished before its prepend shows in the right-half render, so a white result
  // below comes only from the box.
  ASSERT_EQ(right_half(control.get()), kRed);

  PlaceThenFinishRedRectangle(*library_, page.get());
  EXPECT_EQ(Render(page.get()).At(150, 50), kRed);
  // The full render draws the finished rectangle at x 150, but the right-half render leaves it
  // white. The box the page holds is still the point (10, 10), outside that half.
  EXPECT_EQ(right_half(page.get()), kWhite);
}

TEST_P(PrependObjectTest, NullObjectChangesNothing) {
  TempFile file(MakeDocument({PageSpec{kMediaBox, kSquare}}));
  RemoteDocument document(*library_, library_->LoadDocument(file.path()));
  RemotePage page(*library_, library_->LoadPage(document.get(), 0));
  FPDF_PAGEOBJECT content = FPDFPage_GetObject(page.get(), 0);

  library_->PrependObject(page.get(), nullptr);
  // A null object, and a null page with a null object, leave the single square as it was.
  library_->PrependObject(nullptr, nullptr);
  ASSERT_EQ(FPDFPage_CountObjects(page.get()), 1);
  EXPECT_EQ(FPDFPage_GetObject(page.get(), 0), content);
}

struct PageType {
  const char* label;
  std::string type;  // the page's /Type as written; empty leaves it out
  // Whether the rectangle is expected both to show at (30, 50) and to sit at index 0.
  bool takes_objects;
};

TEST_P(PrependObjectTest, ThePageTestDecidesWhetherThePageTakesTheObject) {
  // Objects 4 and 5 are there to be referred to as the page's /Type.
  const PageType cases[] = {
      {"name", "/Page", true},
      {"reference to the name", "4 0 R", true},
      {"no type", "", false},
      {"other case", "/page", false},
      {"longer name", "/PageX", false},
      {"number", "1", false},
      // This library's own page test takes the name only.
      {"string", "(Page)", false},
      {"reference to the string", "5 0 R", false},
  };
  for (const PageType& c : cases) {
    // An empty type writes no /Type key; otherwise, for example, "4 0 R" gives "/Type 4 0 R".
    const std::string type = c.type.empty() ? "" : "/Type " + c.type;
    // Objects in order: the catalog, the page tree, the page itself, the name /Page as object 4
    // and the string (Page) as object 5.
    TempFile file(MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                           "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< " + type + " /Parent 2 0 R /MediaBox [0 0 200 100] >>", "/Page",
                           "(Page)"}));
    RemoteDocument document(*library_, library_->LoadDocument(file.path()));
    RemotePage page(*library_, library_->LoadPage(document.get(), 0));
    // The page loads in every case, so the difference can show only when the object is prepended.
    ASSERT_NE(page.get(), nullptr) << c.label;

    FPDF_PAGEOBJECT path = MakeRectangle(*library_, {20, 10, 180, 90}, kRed);
    library_->PrependObject(page.get(), path);
    EXPECT_EQ(Render(page.get()).At(30, 50), c.takes_objects ? kRed : kWhite) << c.label;
    if (c.takes_objects) {
      // The path's position is checked only where the page took it.
      EXPECT_EQ(FPDFPage_GetObject(page.get(), 0), path) << c.label;
    }
  }
  // Destroyed at once; the leak check runs this under memcheck.
  library_->PrependObject(nullptr, MakeRectangle(*library_, {20, 10, 180, 90}, kRed));
}

TEST_P(PrependObjectTest, OnlyThePageHandleThatTookItShowsIt) {
  TempFile file(MakeDocument({PageSpec{kMediaBox, kSquare}}));
  RemoteDocument document(*library_, library_->LoadDocument(file.path()));
  RemotePage first(*library_, library_->LoadPage(document.get(), 0));
  RemotePage second(*library_, library_->LoadPage(document.get(), 0));

  library_->PrependObject(first.get(), MakeRectangle(*library_, {20, 10, 180, 90}, kRed));
  EXPECT_EQ(Render(first.get()).At(30, 50), kRed);
  EXPECT_EQ(Render(second.get()).At(30, 50), kWhite);
  // The second handle still holds only the file's square.
  EXPECT_EQ(FPDFPage_CountObjects(second.get()), 1);

  first.reset();
  RemotePage again(*library_, library_->LoadPage(document.get(), 0));
  // After the first handle is released, a fresh load shows just the file's one object, without the
  // prepended rectangle.
  EXPECT_EQ(FPDFPage_CountObjects(again.get()), 1);
  EXPECT_EQ(Render(again.get()).At(30, 50), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Both, PrependObjectTest,
                         ::testing::Values(ListAccess::kObjectList, ListAccess::kPublicFunctions),
                         [](const auto& info) {
                           // Names the instantiations ObjectList and PublicFunctions.
                           return info.param == ListAccess::kObjectList ? "ObjectList"
                                                                        : "PublicFunctions";
                         });

// Only the direct move leaves the objects already on the page alone: the
// public-function way gives each object it passes back a new bounding box.
using ObjectListTest = ServiceFixture;

TEST_F(ObjectListTest, IsFoundInThisLibrarysPages) {
  TempFile file(MakeDocument({PageSpec{kMediaBox}}));
  RemoteDocument document(*library_, library_->LoadDocument(file.path()));
  RemotePage page(*library_, library_->LoadPage(document.get(), 0));
  library_->PrependObject(page.get(), library_->CreateNewPath(0, 0));
  // After one prepend with direct access allowed, ObjectListOffset() holds a value.
  EXPECT_TRUE(tesserin::ObjectListOffset().has_value());
}

TEST_F(ObjectListTest, LaterPrependsKeepTheBoxesOfObjectsAlreadyThere) {
  TempFile file(MakeDocument({PageSpec{kMediaBox, kSquare}}));
  RemoteDocument document(*library_, library_->LoadDocument(file.path()));
  RemotePage page(*library_, library_->LoadPage(document.get(), 0));

  PlaceThenFinishRedRectangle(*library_, page.get());
  library_->PrependObject(page.get(), MakeRectangle(*library_, {0, 0, 5, 5}, kBlue));

  // Page x 150 is white only while the red rectangle keeps its first point's box. The blue prepend
  // must therefore not have recomputed the boxes of objects already on the page.
  EXPECT_EQ(RenderPage(*library_, page.get(), 100, 100, -100, 0, 200, 100).At(50, 50), kWhite);
}

}  // namespace
