// FPDF_RenderPageBitmapWithMatrix through the port at its edges: clips
// beyond the integer range, pages under one unit, and fractional pages
// compared byte for byte with FPDF_RenderPageBitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/bitmap_pixels.h"
#include "tests/support/display_matrices.h"
#include "tests/support/loaded_page.h"
#include "tests/support/pdf_fixture.h"
#include "tests/support/service_fixture.h"
#include "tools/remote_handles.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct PageCase {
  const char* media_box;
  float scale;  // pixels per unit, of which the display rectangle keeps whole pixels
};

class RenderWithMatrixPortTest : public ServiceFixture {
 protected:
  // The pixels of a white width x height bitmap after one render.
  template <typename Draw>
  std::vector<uint8_t> Render(int width, int height, Draw draw) {
    RemoteBitmap bitmap(*library_, library_->BitmapCreate(width, height, 0));
    EXPECT_TRUE(bitmap);
    library_->BitmapFillRect(bitmap.get(), 0, 0, width, height, 0xFFFFFFFF);
    draw(bitmap.get());
    return CopyPixels(library_->BitmapGetBuffer(bitmap.get()),
                      library_->BitmapGetStride(bitmap.get()), height);
  }
  std::vector<uint8_t> RenderWithMatrix(FPDF_PAGE page, int width, int height,
                                        const FS_MATRIX& matrix, const FS_RECTF& clip) {
    return Render(width, height, [&](FPDF_BITMAP bitmap) {
      library_->RenderPageBitmapWithMatrix(bitmap, page, &matrix, &clip, 0);
    });
  }
  std::vector<uint8_t> RenderByRectangle(FPDF_PAGE page, int width, int height, int rotation) {
    return Render(width, height, [&](FPDF_BITMAP bitmap) {
      library_->RenderPageBitmap(bitmap, page, 0, 0, width, height, rotation, 0);
    });
  }

  // For each case, each Rotate and each turn: the plain render on the
  // display rectangle (0, 0, w, h), the bitmap's size, beside the matrix
  // render with the matrix that maps the page onto that rectangle and a
  // clip of the whole bitmap.
  void ExpectMatrixRenderEqualsPlainRender(const std::vector<PageCase>& cases,
                                           const std::string& content) {
    for (const PageCase& c : cases) {
      for (int rotate = 0; rotate < 360; rotate += 90) {
        const std::string entries =
            std::string("/MediaBox ") + c.media_box + " /Rotate " + std::to_string(rotate);
        LoadedPage page(*library_, entries, content);
        ASSERT_TRUE(page.page) << entries;
        const float width = static_cast<float>(library_->GetPageWidth(page.page.get()));
        const float height = static_cast<float>(library_->GetPageHeight(page.page.get()));
        for (int turn = 0; turn < 4; ++turn) {
          const bool sideways = turn % 2 != 0;
          const int w = static_cast<int>(c.scale * (sideways ? height : width));
          const int h = static_cast<int>(c.scale * (sideways ? width : height));
          const FS_MATRIX matrix = TurnOntoRectangle(turn, w, h, width, height);
          const FS_RECTF clip{0, 0, static_cast<float>(w), static_cast<float>(h)};
          const std::vector<uint8_t> plain = RenderByRectangle(page.page.get(), w, h, turn);
          EXPECT_NE(plain, std::vector<uint8_t>(plain.size(), 0xFF)) << entries;
          EXPECT_TRUE(SameBytes(RenderWithMatrix(page.page.get(), w, h, matrix, clip), plain))
              << entries << " at " << c.scale << " pixels per unit, turn " << turn;
        }
      }
    }
  }
};

struct HugeClipCase {
  FS_RECTF clip;
  bool draws_everything;  // or nothing at all
};

TEST_F(RenderWithMatrixPortTest, ClipsBeyondTheIntegerRangeAreCutToTheBitmap) {
  LoadedPage red(*library_, "/MediaBox [0 0 100 50]", "1 0 0 rg 0 0 100 50 re f");
  ASSERT_TRUE(red.page);
  const FS_MATRIX upright{1, 0, 0, -1, 0, 50};
  const std::vector<uint8_t> whole = RenderByRectangle(red.page.get(), 100, 50, 0);
  const std::vector<uint8_t> white(whole.size(), 0xFF);
  ASSERT_NE(whole, white);
  const HugeClipCase cases[] = {
      {{0, 0, 3e9f, 100}, true},
      {{-1e30f, -1e30f, 1e30f, 1e30f}, true},
      {{kNaN, 0, 100, 50}, false},
      {{0, 0, 100, kNaN}, false},
  };
  for (const HugeClipCase& c : cases) {
    EXPECT_TRUE(SameBytes(RenderWithMatrix(red.page.get(), 100, 50, upright, c.clip),
                          c.draws_everything ? whole : white))
        << c.clip.left << ", " << c.clip.top << ", " << c.clip.right << ", " << c.clip.bottom;
  }
}

TEST_F(RenderWithMatrixPortTest, PagesUnderOneUnitDrawAsThePlainRenderDraws) {
  // The page's box filled with a blue left quarter and a red remainder.
  ExpectMatrixRenderEqualsPlainRender({{"[0 0 0.5 0.5]", 200}, {"[0 0 1.5 0.75]", 100}},
                                      "0 0 1 rg 0 0 2 2 re f 1 0 0 rg 0.125 0 2 2 re f");
}

TEST_F(RenderWithMatrixPortTest, FractionalPagesDrawAsThePlainRenderDrawsByteForByte) {
  ExpectMatrixRenderEqualsPlainRender({{"[0 0 200.5 100.3]", 0.5f},
                                       {"[0 0 200.5 100.3]", 1},
                                       {"[0 0 200.5 100.3]", 2},
                                       {"[0 0 200.5 100.3]", 3},
                                       {"[10.2 20.1 110.5 70.25]", 0.5f},
                                       {"[10.2 20.1 110.5 70.25]", 1},
                                       {"[10.2 20.1 110.5 70.25]", 2},
                                       {"[10.2 20.1 110.5 70.25]", 3}},
                                      BusyContent());
}

struct InsetClipCase {
  const char* media_box;
  int rotate;
  int turn;
  int left, top, right, bottom;  // the display rectangle, inside the bitmap
};

TEST_F(RenderWithMatrixPortTest, ClipInsideADisplayRectangleKeepsThePlainRendersPixels) {
  // The clip leaves out the rectangle's outer pixels, so the matrix route
  // draws, with the page's size truncated in the library's own matrix. A
  // matrix one rounding step away already shades edges differently, so the
  // composed matrix must be the plain render's to the last bit.
  const InsetClipCase cases[] = {
      // Scales and offsets in the library's float arithmetic.
      {"[0 0 200.5 100.3]", 0, 2, 0, 0, 401, 200},
      {"[0 0 200.5 100.3]", 0, 0, 0, 0, 601, 300},
      {"[0 0 200.5 100.3]", 90, 0, 0, 0, 300, 601},
      {"[10.2 20.1 110.5 70.25]", 0, 1, 0, 0, 150, 300},
      // 4 pixels per unit, a power of two: the product nearest the scale
      // falls just under it, and only the next factor up reaches it.
      {"[0 0 11.75 24.875]", 0, 0, 0, 0, 47, 99},
      // The page's corner at pixel 256: likewise for the offset.
      {"[0 0 100.7 61.3]", 0, 2, 256, 256, 658, 501},
  };
  for (const InsetClipCase& c : cases) {
    const std::string entries =
        std::string("/MediaBox ") + c.media_box + " /Rotate " + std::to_string(c.rotate);
    LoadedPage page(*library_, entries, BusyContent());
    ASSERT_TRUE(page.page) << entries;
    const float page_width = static_cast<float>(library_->GetPageWidth(page.page.get()));
    const float page_height = static_cast<float>(library_->GetPageHeight(page.page.get()));
    const int w = c.right - c.left, h = c.bottom - c.top;
    FS_MATRIX matrix = TurnOntoRectangle(c.turn, w, h, page_width, page_height);
    matrix.e += static_cast<float>(c.left);
    matrix.f += static_cast<float>(c.top);
    const FS_RECTF clip{static_cast<float>(c.left + 1), static_cast<float>(c.top + 1),
                        static_cast<float>(c.right - 1), static_cast<float>(c.bottom - 1)};

    std::vector<uint8_t> expected = Render(c.right, c.bottom, [&](FPDF_BITMAP bitmap) {
      library_->RenderPageBitmap(bitmap, page.page.get(), c.left, c.top, w, h, c.turn, 0);
    });
    for (int y = 0; y < c.bottom; ++y) {
      for (int x = 0; x < c.right; ++x) {
        if (x <= c.left || x >= c.right - 1 || y <= c.top || y >= c.bottom - 1) {
          std::fill_n(&expected[4 * (static_cast<size_t>(y) * c.right + x)], 4, 0xFF);
        }
      }
    }
    EXPECT_TRUE(SameBytes(RenderWithMatrix(page.page.get(), c.right, c.bottom, matrix, clip),
                          expected))
        << entries << ", turn " << c.turn << " onto " << c.left << ", " << c.top << ", "
        << c.right << ", " << c.bottom;
  }
}

TEST_F(RenderWithMatrixPortTest, SkewedMatrixDrawsAsOnAWholePageWithTheSamePageMatrix) {
  // Turned half round, the page's matrix takes its box's top-right corner to
  // the origin: the two boxes share that corner, and the second one's size
  // is whole, so that its matrix in the library has no fraction to undo. A
  // skew gives each offset of the composed matrix two products to add, each
  // rounded as the library rounds it.
  LoadedPage fractional(*library_, "/MediaBox [10.25 20.5 110.75 70.25] /Rotate 180",
                        BusyContent());
  LoadedPage whole(*library_, "/MediaBox [9.75 20.25 110.75 70.25] /Rotate 180", BusyContent());
  ASSERT_TRUE(fractional.page && whole.page);
  const FS_MATRIX skews[] = {{3, 0.75f, 0, -3, 40, 189.25f}, {3, -0.75f, 1.5f, -3, 40, 189.25f}};
  const FS_RECTF clip{0, 0, 530, 530};
  for (const FS_MATRIX& skewed : skews) {
    const std::vector<uint8_t> expected =
        RenderWithMatrix(whole.page.get(), 530, 530, skewed, clip);
    EXPECT_NE(expected, std::vector<uint8_t>(expected.size(), 0xFF));
    EXPECT_TRUE(
        SameBytes(RenderWithMatrix(fractional.page.get(), 530, 530, skewed, clip), expected))
        << "skew " << skewed.b << ", " << skewed.c;
  }
}

}  // namespace
