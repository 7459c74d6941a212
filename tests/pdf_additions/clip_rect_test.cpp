// A clipping rectangle becomes pixels by dropping each edge's fraction and
// cutting it to the bitmap, before the library converts it: the library
// alone swaps reversed edges and draws, and loses edges beyond the integer
// range.
#include "pdf_additions/clip_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "pdf_additions/real_functions.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/library_fixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct ClipCase {
  FS_RECTF clip;
  std::optional<PixelRect> pixels;  // in a 100 x 50 bitmap
};

TEST(ClipRectTest, FractionsDroppedTowardZeroAndCutToTheBitmap) {
  const ClipCase cases[] = {
      {{0, 0, 99.9f, 49.5f}, PixelRect{0, 0, 99, 49}},
      {{10.7f, 5.2f, 20.9f, 8.99f}, PixelRect{10, 5, 20, 8}},
      {{0, 0, 1, 1}, PixelRect{0, 0, 1, 1}},
      {{-7.5f, -0.5f, 0.5f, 10}, std::nullopt},        // only column -1, outside
      {{0, 0, 3e9f, 100}, PixelRect{0, 0, 100, 50}},  // beyond the integer range
      {{-1e30f, -1e30f, 1e30f, 1e30f}, PixelRect{0, 0, 100, 50}},
      {{-kInfinity, -kInfinity, kInfinity, kInfinity}, PixelRect{0, 0, 100, 50}},
      {{200, 0, 300, 50}, std::nullopt},               // right of the bitmap
      {{10, 0, 5, 50}, std::nullopt},                  // right below left
      {{0, 50, 100, 10}, std::nullopt},                // bottom above top
      {{5, 0, 5, 50}, std::nullopt},                   // no width
      {{0.2f, 0, 0.9f, 10}, std::nullopt},             // both edges drop to 0
      {{0, 0, 1e30f, -1e30f}, std::nullopt},
      {{kNaN, 0, 100, 50}, std::nullopt},
      {{0, kNaN, 100, 50}, std::nullopt},
      {{0, 0, kNaN, 50}, std::nullopt},
      {{0, 0, 100, kNaN}, std::nullopt},
  };
  for (const ClipCase& c : cases) {
    const std::optional<PixelRect> pixels = ClipInBitmap(c.clip, 100, 50);
    EXPECT_EQ(pixels.has_value(), c.pixels.has_value())
        << c.clip.left << ", " << c.clip.top << ", " << c.clip.right << ", " << c.clip.bottom;
    if (pixels && c.pixels) {
      EXPECT_EQ(*pixels, *c.pixels)
          << c.clip.left << ", " << c.clip.top << ", " << c.clip.right << ", " << c.clip.bottom;
    }
  }
}

TEST(ClipRectTest, FarEdgeOfAVeryWideBitmapStaysBeyondItsLastPixel) {
  // 2^24 + 1 is the first int that no float holds.
  const FS_RECTF clip = LibraryClip(PixelRect{16777216, 0, 16777217, 1});
  EXPECT_EQ(clip.left, 16777216.0f);
  EXPECT_GE(static_cast<double>(clip.right), 16777217.0);
}

using ClipRectRenderTest = LibraryFixture;

struct LibraryClipCase {
  const char* label;
  FS_RECTF clip;
  bool draws;  // with the adaptation; the library alone does the opposite
};

TEST_F(ClipRectRenderTest, ClipsThatTheLibraryAloneGetsWrong) {
  DirectPage page(PageSpec{"/MediaBox [0 0 100 50]", "1 0 0 rg 0 0 100 50 re f"});
  ASSERT_NE(page.get(), nullptr);
  const FS_MATRIX upright{1, 0, 0, -1, 0, 50};
  const LibraryClipCase cases[] = {
      {"reversed", {100, 50, 0, 0}, false},
      {"NaN left edge", {kNaN, 0, 100, 50}, false},
      {"right edge 3e9", {0, 0, 3e9f, 100}, true},
      {"edges at 1e30", {-1e30f, -1e30f, 1e30f, 1e30f}, true},
  };
  for (const LibraryClipCase& c : cases) {
    for (bool adapted : {true, false}) {
      ScopedBitmap bitmap(FPDFBitmap_Create(100, 50, 0));
      const std::vector<uint8_t> blank = CopyPixels(FPDFBitmap_GetBuffer(bitmap.get()), 400, 50);
      if (adapted) {
        FPDF_RenderPageBitmapWithMatrix(bitmap.get(), page.get(), &upright, &c.clip, 0);
      } else {
        __real_FPDF_RenderPageBitmapWithMatrix(bitmap.get(), page.get(), &upright, &c.clip, 0);
      }
      const void* buffer = FPDFBitmap_GetBuffer(bitmap.get());
      const bool drew = PixelAt(buffer, 400, 0, 0)[2] == 255 && PixelAt(buffer, 400, 99, 49)[2] == 255;
      EXPECT_EQ(drew, adapted == c.draws) << c.label << (adapted ? "" : ", library alone");
      if (adapted && !c.draws) {
        EXPECT_TRUE(SameBytes(CopyPixels(buffer, 400, 50), blank)) << c.label;
      }
    }
  }
}

}  // namespace
