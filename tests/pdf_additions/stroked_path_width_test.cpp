// Stroked paths through the port: a path made by FPDFPageObj_CreateNewPath
// and stroked draws a black outline one unit wide, before or after it is on
// its page, and its bounding box is the library's for width 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "tests/support/drawing.h"
#include "tests/support/pdf_fixture.h"
#include "tests/support/service_fixture.h"
#include "tools/remote_handles.h"

namespace {

// A 100 x 100 page and a square on it whose edges lie half a unit off the
// pixel grid, so that an outline one unit wide covers whole pixels.
constexpr int kPageSize = 100;
constexpr Box kSquare = {20.5f, 20.5f, 60.5f, 60.5f};

// Whether the point lies in the square grown by the margin on every side.
bool InSquare(double x, double y, double margin) {
  return x > kSquare.left - margin && x < kSquare.right + margin &&
         y > kSquare.bottom - margin && y < kSquare.top + margin;
}

// Every pixel of a render at scale pixels per unit, by where its centre
// lies: black on the outline, inside colour within it, white elsewhere.
::testing::AssertionResult OutlinedSquare(const Pixels& pixels, int scale, uint32_t inside) {
  int wrong = 0;
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  for (int row = 0; row < kPageSize * scale; ++row) {
    for (int column = 0; column < kPageSize * scale; ++column) {
      const double x = (column + 0.5) / scale;
      const double y = kPageSize - (row + 0.5) / scale;
      const uint32_t expected = InSquare(x, y, -0.5) ? inside
                                : InSquare(x, y, 0.5) ? kBlack
                                                      : kWhite;
      const uint32_t drawn = pixels.At(column, row);
      if (drawn != expected && wrong++ == 0) {
        std::ostringstream first;
        first << "pixel (" << column << ", " << row << ") is " << std::hex << std::setw(6)
              << std::setfill('0') << drawn << " where " << std::setw(6) << expected
              << " belongs";
        result << first.str();
      }
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return result << "; " << wrong << " pixels wrong in all";
}

class StrokedPathWidthTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    file_ = std::make_unique<TempFile>(MakeDocument({PageSpec{"/MediaBox [0 0 100 100]"}}));
    document_ = RemoteDocument(*library_, library_->LoadDocument(file_->path()));
    page_ = RemotePage(*library_, library_->LoadPage(document_.get(), 0));
    ASSERT_TRUE(page_);
  }

  void TearDown() override {
    page_.reset();
    document_.reset();
    ServiceFixture::TearDown();
  }

  // The square's closed path with a red fill colour and no draw mode.
  FPDF_PAGEOBJECT Square() { return MakeRectangle(*library_, kSquare, kRed, std::nullopt); }

  Pixels Render(int scale) {
    return RenderPage(*library_, page_.get(), kPageSize * scale, kPageSize * scale);
  }

  std::unique_ptr<TempFile> file_;
  RemoteDocument document_;
  RemotePage page_;
};

TEST_F(StrokedPathWidthTest, OutlineIsBlackAndOneUnitWideAroundItsFill) {
  const struct {
    int fill_mode;
    uint32_t inside;
  } cases[] = {{FPDF_FILLMODE_NONE, kWhite}, {FPDF_FILLMODE_ALTERNATE, kRed}};
  for (const auto& c : cases) {
    FPDF_PAGEOBJECT path = Square();
    ASSERT_TRUE(library_->PathSetDrawMode(path, c.fill_mode, true));
    library_->PrependObject(page_.get(), path);
    for (int scale : {1, 4}) {
      EXPECT_TRUE(OutlinedSquare(Render(scale), scale, c.inside))
          << "fill mode " << c.fill_mode << " at " << scale << "x";
    }
    // The next case on a page without this path.
    page_ = RemotePage(*library_, library_->LoadPage(document_.get(), 0));
  }
}

TEST_F(StrokedPathWidthTest, StrokeTurnedOnAfterPlacementDrawsTheOutline) {
  FPDF_PAGEOBJECT path = Square();
  library_->PrependObject(page_.get(), path);
  ASSERT_TRUE(library_->PathSetDrawMode(path, FPDF_FILLMODE_NONE, true));
  EXPECT_TRUE(OutlinedSquare(Render(1), 1, kWhite));
}

TEST_F(StrokedPathWidthTest, BoundingBoxIsTheOutlineOfWidthOne) {
  // The boxes that the library alone gives these paths stroked without line
  // settings of their own: the square grows by half a unit on each side,
  // the triangle with its sharper corners by a whole unit.
  const struct {
    const char* label;
    std::initializer_list<std::pair<float, float>> points;
    Box bounds;
  } cases[] = {
      {"square", {{20.5f, 20.5f}, {60.5f, 20.5f}, {60.5f, 60.5f}, {20.5f, 60.5f}},
       {19.5f, 19.5f, 61.5f, 61.5f}},
      {"triangle", {{10, 10}, {90, 10}, {90, 40}}, {9, 9, 91, 41}},
  };
  for (const auto& c : cases) {
    FPDF_PAGEOBJECT path = library_->CreateNewPath(c.points.begin()->first,
                                                   c.points.begin()->second);
    for (auto point = c.points.begin() + 1; point != c.points.end(); ++point) {
      library_->PathLineTo(path, point->first, point->second);
    }
    library_->PathClose(path);
    library_->PathSetDrawMode(path, FPDF_FILLMODE_NONE, true);
    library_->PrependObject(page_.get(), path);
    Box box{};
    ASSERT_TRUE(FPDFPageObj_GetBounds(path, &box.left, &box.bottom, &box.right, &box.top));
    EXPECT_EQ(box.left, c.bounds.left) << c.label;
    EXPECT_EQ(box.bottom, c.bounds.bottom) << c.label;
    EXPECT_EQ(box.right, c.bounds.right) << c.label;
    EXPECT_EQ(box.top, c.bounds.top) << c.label;
  }
}

}  // namespace
