// The client's matrix of FPDF_RenderPageBitmapWithMatrix follows the page's
// own y-up matrix: the converted matrix given to the library alone, judged
// against FPDF_RenderPageBitmap, which places the page by a display
// rectangle, for every Rotate and for fractional sizes.
#include "pdf_additions/page_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pdf_additions/real_functions.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/display_matrices.h"
#include "tests/support/library_fixture.h"

namespace {

// Shapes with whole-unit edges, inside every page box used here.
const char kContent[] =
    "1 0 0 rg 12 22 20 10 re f 0 0 1 rg 40 38 20 10 re f 0 0.5 0 rg 30 25 m 55 45 l 50 24 l f";

// The pixels of a white width x height bitmap after the call.
template <typename Draw>
std::vector<uint8_t> Render(int width, int height, Draw draw) {
  ScopedBitmap bitmap(FPDFBitmap_Create(width, height, 0));
  FPDFBitmap_FillRect(bitmap.get(), 0, 0, width, height, 0xFFFFFFFF);
  draw(bitmap.get());
  return CopyPixels(FPDFBitmap_GetBuffer(bitmap.get()), FPDFBitmap_GetStride(bitmap.get()),
                    height);
}

std::vector<uint8_t> RenderWithMatrix(FPDF_PAGE page, int width, int height,
                                      const FS_MATRIX& matrix) {
  const FS_RECTF clip{0, 0, static_cast<float>(width), static_cast<float>(height)};
  const FS_MATRIX converted = MatrixAfterDisplayMatrix(page, matrix);
  return Render(width, height, [&](FPDF_BITMAP bitmap) {
    __real_FPDF_RenderPageBitmapWithMatrix(bitmap, page, &converted, &clip, 0);
  });
}

std::vector<uint8_t> RenderByRectangle(FPDF_PAGE page, int width, int height, int rotation) {
  return Render(width, height, [&](FPDF_BITMAP bitmap) {
    FPDF_RenderPageBitmap(bitmap, page, 0, 0, width, height, rotation, 0);
  });
}

using PageMatrixTest = LibraryFixture;

TEST_F(PageMatrixTest, IdentityDrawsTheUnrotatedPageMirrored) {
  // Rectangles only: their edges mirror to the same pixel boundaries.
  DirectPage page(PageSpec{"/MediaBox [0 0 100 50]",
                           "1 0 0 rg 0 0 20 10 re f 0 0 1 rg 40 38 20 10 re f"});
  ASSERT_NE(page.get(), nullptr);
  const std::vector<uint8_t> upright = RenderByRectangle(page.get(), 100, 50, 0);
  const FS_MATRIX identity{1, 0, 0, 1, 0, 0};
  const std::vector<uint8_t> mirrored = RenderWithMatrix(page.get(), 100, 50, identity);
  EXPECT_TRUE(SameBytes(mirrored, FlipRows(upright, 400)));
  // The page's lower-left corner lands on the top-left pixel.
  EXPECT_EQ(PixelAt(mirrored.data(), 400, 0, 0), (std::array<uint8_t, 4>{0, 0, 255, 255}));

  // The library alone draws the identity upright.
  const FS_RECTF clip{0, 0, 100, 50};
  const std::vector<uint8_t> raw = Render(100, 50, [&](FPDF_BITMAP bitmap) {
    __real_FPDF_RenderPageBitmapWithMatrix(bitmap, page.get(), &identity, &clip, 0);
  });
  EXPECT_TRUE(SameBytes(raw, upright));
}

struct UprightCase {
  const char* media_box;
  const char* rotate;
  float scale;
};

TEST_F(PageMatrixTest, UprightMatrixDrawsWhatTheDisplayRectangleDraws) {
  // Scales that make whole pixel sizes of exactly representable page sizes,
  // so that both ways must give the same bytes.
  const UprightCase cases[] = {
      {"[0 0 100 50]", "", 2},
      {"[0 0 100 50]", "/Rotate 90", 2},
      {"[0 0 100 50]", "/Rotate 180", 2},
      {"[0 0 100 50]", "/Rotate 270", 2},
      {"[10 20 110.5 70.25]", "", 4},
      {"[10 20 110.5 70.25]", "/Rotate 90", 4},
      {"[10 20 110.5 70.25]", "/Rotate 180", 4},
      {"[10 20 110.5 70.25]", "/Rotate 270", 4},
  };
  for (const UprightCase& c : cases) {
    DirectPage page(PageSpec{std::string("/MediaBox ") + c.media_box + " " + c.rotate, kContent});
    ASSERT_NE(page.get(), nullptr);
    const double width = FPDF_GetPageWidth(page.get());
    const double height = FPDF_GetPageHeight(page.get());
    const int pixels_wide = static_cast<int>(c.scale * width);
    const int pixels_high = static_cast<int>(c.scale * height);
    const FS_MATRIX upright{c.scale, 0, 0, -c.scale, 0, static_cast<float>(c.scale * height)};
    EXPECT_TRUE(SameBytes(RenderWithMatrix(page.get(), pixels_wide, pixels_high, upright),
              RenderByRectangle(page.get(), pixels_wide, pixels_high, 0)))
        << c.media_box << " " << c.rotate;
  }
}

TEST_F(PageMatrixTest, TurnsInTheMatrixMatchTheRotationWord) {
  DirectPage page(PageSpec{"/MediaBox [0 0 100 50]", kContent});
  ASSERT_NE(page.get(), nullptr);
  const float s = 2, w = 100, h = 50;
  struct Turn {
    FS_MATRIX matrix;
    int rotation;
    int width, height;
  } turns[] = {
      {{s, 0, 0, -s, 0, s * h}, 0, 200, 100},
      {{0, s, s, 0, 0, 0}, 1, 100, 200},
      {{-s, 0, 0, s, s * w, 0}, 2, 200, 100},
      {{0, -s, -s, 0, s * h, s * w}, 3, 100, 200},
  };
  for (const Turn& turn : turns) {
    EXPECT_TRUE(SameBytes(RenderWithMatrix(page.get(), turn.width, turn.height, turn.matrix),
              RenderByRectangle(page.get(), turn.width, turn.height, turn.rotation)))
        << "rotation " << turn.rotation;
  }
}

TEST_F(PageMatrixTest, FractionalPagesDrawAsThePlainRenderDrawsByteForByte) {
  // Page sizes for which some float matrix, times the library's display
  // matrix and rounded as it rounds, is exactly the plain render's matrix
  // at every scale here. Elsewhere no float matrix is: on a page 200.5
  // units wide at 2 pixels per unit the product steps from just under 2 to
  // just over it (display_rectangle.h draws those cases another way).
  const char* const media_boxes[] = {"[0 0 100.7 61.3]", "[0 0 150.25 80.6]"};
  const std::string content = BusyContent();
  for (const char* media_box : media_boxes) {
    for (int rotate = 0; rotate < 360; rotate += 90) {
      const std::string entries =
          std::string("/MediaBox ") + media_box + " /Rotate " + std::to_string(rotate);
      DirectPage page(PageSpec{entries, content});
      ASSERT_NE(page.get(), nullptr);
      const float width = static_cast<float>(FPDF_GetPageWidth(page.get()));
      const float height = static_cast<float>(FPDF_GetPageHeight(page.get()));
      for (float scale : {0.5f, 1.0f, 2.0f, 3.0f}) {
        for (int turn = 0; turn < 4; ++turn) {
          const bool sideways = turn % 2 != 0;
          const int w = static_cast<int>(scale * (sideways ? height : width));
          const int h = static_cast<int>(scale * (sideways ? width : height));
          EXPECT_TRUE(SameBytes(
              RenderWithMatrix(page.get(), w, h, TurnOntoRectangle(turn, w, h, width, height)),
              RenderByRectangle(page.get(), w, h, turn)))
              << entries << " at " << scale << " pixels per unit, turn " << turn;
        }
      }
    }
  }
}

}  // namespace
