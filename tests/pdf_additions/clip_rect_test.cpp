// A clipping rectangle that holds no pixel once its fractions are dropped
// draws nothing; the library alone swaps reversed edges and draws.
#include "pdf_additions/clip_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "pdf_additions/real_functions.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/library_fixture.h"

namespace {

struct ClipCase {
  FS_RECTF clip;
  bool empty;
};

TEST(ClipRectTest, EmptyOnceTheFractionsAreDropped) {
  const ClipCase cases[] = {
      {{0, 0, 99.9f, 49.5f}, false},
      {{0, 0, 1, 1}, false},
      {{-1.5f, 0, 0.5f, 10}, false},     // -1 to 0: one column
      {{10, 0, 5, 50}, true},            // right below left
      {{0, 50, 100, 10}, true},          // bottom above top
      {{5, 0, 5, 50}, true},             // no width
      {{0.2f, 0, 0.9f, 10}, true},       // both edges drop to 0
      {{-0.5f, 0, 0.5f, 10}, true},      // both edges drop to 0, toward zero
      {{0, 0, 1e30f, -1e30f}, true},     // far beyond any integer
  };
  for (const ClipCase& c : cases) {
    EXPECT_EQ(ClipIsEmpty(c.clip), c.empty)
        << c.clip.left << ", " << c.clip.top << ", " << c.clip.right << ", " << c.clip.bottom;
  }
}

using ClipRectRenderTest = LibraryFixture;

TEST_F(ClipRectRenderTest, ReversedRectangleDrawsNothing) {
  DirectPage page(PageSpec{"/MediaBox [0 0 100 50]", "1 0 0 rg 0 0 100 50 re f"});
  ASSERT_NE(page.get(), nullptr);
  const FS_MATRIX upright{1, 0, 0, -1, 0, 50};
  const FS_RECTF reversed{100, 50, 0, 0};
  ScopedBitmap bitmap(FPDFBitmap_Create(100, 50, 0));
  const std::vector<uint8_t> blank = CopyPixels(FPDFBitmap_GetBuffer(bitmap.get()), 400, 50);

  FPDF_RenderPageBitmapWithMatrix(bitmap.get(), page.get(), &upright, &reversed, 0);
  EXPECT_TRUE(SameBytes(CopyPixels(FPDFBitmap_GetBuffer(bitmap.get()), 400, 50), blank));

  __real_FPDF_RenderPageBitmapWithMatrix(bitmap.get(), page.get(), &upright, &reversed, 0);
  EXPECT_FALSE(SameBytes(CopyPixels(FPDFBitmap_GetBuffer(bitmap.get()), 400, 50), blank));
}

}  // namespace
