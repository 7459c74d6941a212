// The wrapper of FPDF_RenderPageBitmapWithMatrix as a whole: null handles,
// a null matrix, and the clip applied to the converted matrix.
#include <gtest/gtest.h>

#include <vector>

#include "pdf_additions/real_functions.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/library_fixture.h"

namespace {

using RenderWithMatrixTest = LibraryFixture;

// Red over the whole 100 by 50 box.
const char kRedPage[] = "1 0 0 rg 0 0 100 50 re f";

TEST_F(RenderWithMatrixTest, NullHandlesDrawNothing) {
  DirectPage page(PageSpec{"/MediaBox [0 0 100 50]", kRedPage});
  ScopedBitmap bitmap(FPDFBitmap_Create(100, 50, 0));
  const FS_MATRIX upright{1, 0, 0, -1, 0, 50};
  // The upright matrix flips y onto the bitmap: page y 0 goes to row 50 and y 50 to row 0.
  const FS_RECTF clip{0, 0, 100, 50};
  FPDF_RenderPageBitmapWithMatrix(bitmap.get(), nullptr, &upright, &clip, 0);
  FPDF_RenderPageBitmapWithMatrix(nullptr, page.get(), &upright, &clip, 0);
  // The bitmap is never filled, and both calls have a null handle. So pixel (50, 25) at stride 400
  // (100 pixels times 4 bytes) keeps all-zero bytes.
  EXPECT_EQ(PixelAt(FPDFBitmap_GetBuffer(bitmap.get()), 400, 50, 25),
            (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST_F(RenderWithMatrixTest, NullMatrixIsTheLibrarysOwn) {
  DirectPage page(PageSpec{"/MediaBox [0 0 100 50]", "1 0 0 rg 0 0 20 10 re f"});
  const FS_RECTF clip{0, 0, 100, 50};
  std::vector<uint8_t> drawn[2];
  for (int pass = 0; pass < 2; ++pass) {
    ScopedBitmap bitmap(FPDFBitmap_Create(100, 50, 0));
    if (pass == 0) {
      FPDF_RenderPageBitmapWithMatrix(bitmap.get(), page.get(), nullptr, &clip, 0);
    } else {
      // Calls the library function that the wrapper wraps, with the same null matrix, so both
      // passes should give identical bytes.
      __real_FPDF_RenderPageBitmapWithMatrix(bitmap.get(), page.get(), nullptr, &clip, 0);
    }
    drawn[pass] = CopyPixels(FPDFBitmap_GetBuffer(bitmap.get()), 400, 50);
  }
  EXPECT_TRUE(SameBytes(drawn[0], drawn[1]));
}

TEST_F(RenderWithMatrixTest, FractionalClipBoundsTheConvertedRender) {
  DirectPage page(PageSpec{"/MediaBox [0 0 100 50]", kRedPage});
  ScopedBitmap bitmap(FPDFBitmap_Create(120, 60, 0));
  // Scale 2 with y flipped maps the 100 by 50 page onto 200 by 100 pixels, beyond the 120 by 60
  // bitmap, so only the clip bounds what is drawn.
  const FS_MATRIX twice{2, 0, 0, -2, 0, 100};
  const FS_RECTF clip{0.0f, 0.0f, 99.9f, 49.5f};
  FPDF_RenderPageBitmapWithMatrix(bitmap.get(), page.get(), &twice, &clip, 0);
  void* buffer = FPDFBitmap_GetBuffer(bitmap.get());
  const std::array<uint8_t, 4> red{0, 0, 255, 255};
  const std::array<uint8_t, 4> untouched{0, 0, 0, 0};
  EXPECT_EQ(PixelAt(buffer, 480, 0, 0), red);
  EXPECT_EQ(PixelAt(buffer, 480, 98, 48), red);
  // With clip right 99.9 and bottom 49.5, columns 0..98 and rows 0..48 are drawn. Column 99 and
  // row 49 keep their zero bytes.
  EXPECT_EQ(PixelAt(buffer, 480, 99, 48), untouched);
  EXPECT_EQ(PixelAt(buffer, 480, 98, 49), untouched);
}

}  // namespace
