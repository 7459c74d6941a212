// The matrix render drawn through FPDF_RenderPageBitmap: which matrices are
// display rectangles, and that the plain render stands in only where it
// draws the same pixels, or on a page under one unit, where nothing else
// draws at all.
#include "pdf_additions/display_rectangle.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/bitmap_pixels.h"
#include "tests/support/display_matrices.h"
#include "tests/support/library_fixture.h"

namespace {

// A matrix with the page size and tolerance it is judged against; rect is nullopt where
// DisplayRectangleOf must refuse the matrix, and rotation is the quarter turn expected with a
// found rectangle.
struct RectangleCase {
  const char* label;
  FS_MATRIX matrix;
  float page_width, page_height, tolerance;
  std::optional<PixelRect> rect;
  int rotation;
};

TEST(DisplayRectangleTest, MatricesOfTheFourTurnsOntoWholePixels) {
  const float w = 200.5f, h = 100.3f;
  // In "moved", scale 2 maps the 200 x 100 page to 400 x 200 pixels: x runs from 10 to 410, and y,
  // flipped, from 205 - 2 * 100 = 5 down to 205.
  const RectangleCase cases[] = {
      {"upright", TurnOntoRectangle(0, 401, 200, w, h), w, h, 0, PixelRect{0, 0, 401, 200}, 0},
      {"turn 1", TurnOntoRectangle(1, 200, 401, w, h), w, h, 0, PixelRect{0, 0, 200, 401}, 1},
      {"turn 2", TurnOntoRectangle(2, 401, 200, w, h), w, h, 0, PixelRect{0, 0, 401, 200}, 2},
      {"turn 3", TurnOntoRectangle(3, 200, 401, w, h), w, h, 0, PixelRect{0, 0, 200, 401}, 3},
      {"moved", {2, 0, 0, -2, 10, 205}, 200, 100, 0, PixelRect{10, 5, 410, 205}, 0},
      {"s x height not whole", {2, 0, 0, -2, 0, 2 * h}, w, h, 0, std::nullopt, 0},
      {"half-pixel offset", {2, 0, 0, -2, 0.5f, 200}, 200, 100, 0, std::nullopt, 0},
      {"skewed", {2, 0.1f, 0, -2, 0, 200}, 200, 100, 0, std::nullopt, 0},
      {"mirrored", {2, 0, 0, 2, 0, 0}, 200, 100, 0, std::nullopt, 0},
      {"not a number", {std::numeric_limits<float>::quiet_NaN(), 0, 0, -2, 0, 200}, 200, 100, 0,
       std::nullopt, 0},
      {"beyond the int range", {2, 0, 0, -2, 3e9f, 200}, 200, 100, 0, std::nullopt, 0},
      // Edges whose difference, 2^31, is no int; and the nearest that fit.
      {"corners at +-2^30", {8388608, 0, 0, -8388608, -1073741824, 1073741824}, 256, 256, 0,
       std::nullopt, 0},
      {"corners 64 inside +-2^30", {8388607.5f, 0, 0, -8388607.5f, -1073741760, 1073741760},
       256, 256, 0, PixelRect{-1073741760, -1073741760, 1073741760, 1073741760}, 0},
      // 30 / 0.3f is not 100 in floats: only a tolerance finds the rectangle.
      {"0.3 units, exact", {100, 0, 0, -100, 0, 70}, 0.3f, 0.7f, 0, std::nullopt, 0},
      {"0.3 units, near", {100, 0, 0, -100, 0, 70}, 0.3f, 0.7f, 1e-3f, PixelRect{0, 0, 30, 70},
       0},
      {"0.3 units, too far", {100, 0, 0, -100, 0.01f, 70}, 0.3f, 0.7f, 1e-3f, std::nullopt, 0},
  };
  for (const RectangleCase& c : cases) {
    const std::optional<DisplayRectangle> display =
        DisplayRectangleOf(c.matrix, c.page_width, c.page_height, c.tolerance);
    // Presence is asserted first, so a missing or unexpected rectangle stops the case before rect
    // and rotation are read.
    ASSERT_EQ(display.has_value(), c.rect.has_value()) << c.label;
    if (display) {
      EXPECT_EQ(display->rect, *c.rect) << c.label;
      EXPECT_EQ(display->rotation, c.rotation) << c.label;
    }
  }
}

using DisplayRectangleRenderTest = LibraryFixture;

// The fill colour as BGRA bytes, which every pixel outside a clip must keep.
constexpr std::array<uint8_t, 4> kWhite{0xFF, 0xFF, 0xFF, 0xFF};

// The pixels of a white width x height bitmap after the call.
template <typename Draw>
std::vector<uint8_t> Render(int width, int height, Draw draw) {
  // Format 0 gives four bytes per pixel with no alpha, so rows are read 4 * width bytes apart
  // below.
  ScopedBitmap bitmap(FPDFBitmap_Create(width, height, 0));
  // Starting from white lets a comparison tell the pixels the draw touched from those it left.
  FPDFBitmap_FillRect(bitmap.get(), 0, 0, width, height, 0xFFFFFFFF);
  draw(bitmap.get());
  return CopyPixels(FPDFBitmap_GetBuffer(bitmap.get()), 4 * width, height);
}

TEST_F(DisplayRectangleRenderTest, ContentBeyondThePageBoxIsDrawnWhereTheClipAllows) {
  // The plain render would clip to the page's rectangle, 20..120 by 20..70.
  DirectPage page(PageSpec{"/MediaBox [0 0 100 50]", "0 0 1 rg -50 -50 300 300 re f"});
  ASSERT_NE(page.get(), nullptr);
  // Flipping y and adding 70 puts page y 0..50 on rows 70..20, and x on columns 20..120.
  const FS_MATRIX moved{1, 0, 0, -1, 20, 70};
  const FS_RECTF clip{0, 0, 140, 90};
  const std::vector<uint8_t> drawn = Render(140, 90, [&](FPDF_BITMAP bitmap) {
    FPDF_RenderPageBitmapWithMatrix(bitmap, page.get(), &moved, &clip, 0);
  });
  // Blue in the buffer's BGRA byte order.
  const std::array<uint8_t, 4> blue{0xFF, 0, 0, 0xFF};
  // Pixel (5, 5) lies outside the page's rectangle yet inside the clip, so blue there shows the
  // fill beyond the box is kept; 560 is the stride, 4 * 140.
  EXPECT_EQ(PixelAt(drawn.data(), 560, 5, 5), blue);
  EXPECT_EQ(PixelAt(drawn.data(), 560, 60, 40), blue);
}

struct SmallPageCase {
  const char* label;
  FS_MATRIX matrix;
  PixelRect rect;  // the display rectangle that the matrix is
  FS_RECTF clip;
};

TEST_F(DisplayRectangleRenderTest, PageUnderOneUnitDrawsItsBoxInsideTheClip) {
  // A blue left quarter and a red remainder, also beyond the box.
  DirectPage page(PageSpec{"/MediaBox [0 0 0.5 0.5]",
                           "0 0 1 rg -1 -1 3 3 re f 1 0 0 rg 0.125 -1 3 3 re f"});
  ASSERT_NE(page.get(), nullptr);
  // Scale 200 makes the half-unit page 100 pixels square; the last matrix swaps the axes, a
  // quarter turn, and puts all but the rectangle's lower-right quarter off the bitmap.
  const SmallPageCase cases[] = {
      {"clip inside", {200, 0, 0, -200, 0, 100}, {0, 0, 100, 100}, {10, 20, 60, 90}},
      {"clip across an edge", {200, 0, 0, -200, 30, 130}, {30, 30, 130, 130}, {0, 0, 80, 60}},
      {"page beyond the bitmap", {0, 200, 200, 0, -50, -50}, {-50, -50, 50, 50}, {0, 0, 120, 120}},
  };
  for (const SmallPageCase& c : cases) {
    const std::vector<uint8_t> drawn = Render(120, 120, [&](FPDF_BITMAP bitmap) {
      FPDF_RenderPageBitmapWithMatrix(bitmap, page.get(), &c.matrix, &c.clip, 0);
    });
    // With tolerance 0, each of these matrices must be an exact display rectangle, the rect listed
    // with it.
    const std::optional<DisplayRectangle> display = DisplayRectangleOf(c.matrix, 0.5f, 0.5f, 0);
    ASSERT_TRUE(display) << c.label;
    ASSERT_EQ(display->rect, c.rect) << c.label;
    const std::vector<uint8_t> plain = Render(120, 120, [&](FPDF_BITMAP bitmap) {
      // The plain render at that rectangle and rotation is the reference the matrix render is held
      // to.
      FPDF_RenderPageBitmap(bitmap, page.get(), c.rect.left, c.rect.top,
                            c.rect.right - c.rect.left, c.rect.bottom - c.rect.top,
                            display->rotation, 0);
    });
    // An all-white reference would let a render that drew nothing pass.
    ASSERT_NE(plain, std::vector<uint8_t>(plain.size(), 0xFF)) << c.label;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 120; ++x) {
        // Inside the clip the pixels must match the plain render; outside they must stay white,
        // though the page's content reaches beyond its box. 480 is the stride, 4 * 120.
        const bool in_clip = x >= c.clip.left && x < c.clip.right && y >= c.clip.top &&
                             y < c.clip.bottom;
        const std::array<uint8_t, 4> expected =
            in_clip ? PixelAt(plain.data(), 480, x, y) : kWhite;
        ASSERT_EQ(PixelAt(drawn.data(), 480, x, y), expected)
            << c.label << " at " << x << ", " << y;
      }
    }
  }
}

TEST_F(DisplayRectangleRenderTest, PageSizeThatNoFloatHoldsFindsItsRectangle) {
  // The red fill covers the left third of the page, columns 0..10 at 100 pixels per unit.
  DirectPage page(PageSpec{"/MediaBox [0 0 0.3 0.7]", "1 0 0 rg 0 0 0.1 0.7 re f"});
  ASSERT_NE(page.get(), nullptr);
  // 0.3 and 0.7 have no exact float, so this matrix is a display rectangle only within a
  // tolerance; the matrix render must still draw as the plain render does.
  const FS_MATRIX hundred{100, 0, 0, -100, 0, 70};
  const FS_RECTF clip{0, 0, 30, 70};
  const std::vector<uint8_t> plain = Render(30, 70, [&](FPDF_BITMAP bitmap) {
    FPDF_RenderPageBitmap(bitmap, page.get(), 0, 0, 30, 70, 0, 0);
  });
  // The reference must show the red, or equality would prove nothing.
  EXPECT_NE(plain, std::vector<uint8_t>(plain.size(), 0xFF));
  EXPECT_TRUE(SameBytes(Render(30, 70,
                               [&](FPDF_BITMAP bitmap) {
                                 FPDF_RenderPageBitmapWithMatrix(bitmap, page.get(), &hundred,
                                                                 &clip, 0);
                               }),
                        plain));
}

}  // namespace
