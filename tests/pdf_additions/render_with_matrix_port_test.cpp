// FPDF_RenderPageBitmapWithMatrix through the port at its edges: clips
// beyond the integer range, pages under one unit, and fractional pages
// compared byte for byte with FPDF_RenderPageBitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
  bool draws;  // what a clip of the whole bitmap draws, or nothing at all
};

struct LabelledMatrix {
  const char* label;
  FS_MATRIX matrix;
};

TEST_F(RenderWithMatrixPortTest, ClipsBeyondTheIntegerRangeAreCutToTheBitmap) {
  LoadedPage red(*library_, "/MediaBox [0 0 100 50]", "1 0 0 rg 0 0 100 50 re f");
  ASSERT_TRUE(red.page);
  // The upright matrix goes the plain render's way; the others give the
  // library the clip.
  const LabelledMatrix matrices[] = {{"upright", {1, 0, 0, -1, 0, 50}},
                                     {"half a pixel along", {1, 0, 0, -1, 0.5f, 50}},
                                     {"skewed", {1, 0.2f, 0.1f, -1, 0, 40}},
                                     {"no whole size", {0.75f, 0, 0, -0.75f, 0, 37.5f}}};
  const HugeClipCase cases[] = {
      {{0, 0, 3e9f, 100}, true},
      {{-1e30f, -1e30f, 1e30f, 1e30f}, true},
      {{kNaN, 0, 100, 50}, false},
      {{0, 0, 100, kNaN}, false},
  };
  const FS_RECTF bitmap_clip{0, 0, 100, 50};
  for (const LabelledMatrix& m : matrices) {
    const std::vector<uint8_t> whole =
        RenderWithMatrix(red.page.get(), 100, 50, m.matrix, bitmap_clip);
    const std::vector<uint8_t> white(whole.size(), 0xFF);
    ASSERT_NE(whole, white) << m.label;
    for (const HugeClipCase& c : cases) {
      EXPECT_TRUE(SameBytes(RenderWithMatrix(red.page.get(), 100, 50, m.matrix, c.clip),
                            c.draws ? whole : white))
          << m.label << ", clip " << c.clip.left << ", " << c.clip.top << ", " << c.clip.right
          << ", " << c.clip.bottom;
    }
  }
  EXPECT_TRUE(SameBytes(RenderWithMatrix(red.page.get(), 100, 50, matrices[0].matrix, bitmap_clip),
                        RenderByRectangle(red.page.get(), 100, 50, 0)));
}

// 2^30 and 2^31, and the scale that maps 256 units onto 2^31 pixels.
constexpr float k30 = 1073741824.0f, k31 = 2147483648.0f, k23 = 8388608.0f;

struct IntRangeCase {
  const char* label;
  const char* media_box;  // "[0 0 width height]", filled red
  FS_MATRIX matrix;
  bool draws;  // the clip all red, or nothing at all
};

TEST_F(RenderWithMatrixPortTest, PagesAtTheIntRangeDrawNothingOrTheirBoxInsideTheClip) {
  // An image that touches 2^31 columns or rows draws nothing; edges at
  // -2^30 and 2^30 are the first whose difference is no int. Each page
  // covers the whole bitmap.
  const char kSquare[] = "[0 0 256 256]";
  // 16711935 pixels per unit make 128.5 units 2^31 - 1/2 pixels, so that
  // the corners round to -2^30 and 2^30.
  const char kHalfShort[] = "[0 0 128.5 128.5]";
  const float k23_less = std::nextafter(k23, 0.0f);  // 2^31 - 128 pixels across
  const IntRangeCase cases[] = {
      {"corners at +-2^30", kSquare, {k23, 0, 0, -k23, -k30, k30}, false},
      {"corners at +-2^31", kSquare, {2 * k23, 0, 0, -2 * k23, -k31, k31}, false},
      {"turned, corners at +-2^30", kSquare, {0, k23, k23, 0, -k30, -k30}, false},
      {"corners at 0 and 2^31", kSquare, {k23, 0, 0, -k23, 0, k31}, false},
      {"skewed, 2^31 across", kSquare, {k23, 1e-3f, 0, -k23, 0, k31}, false},
      {"corners 64 inside +-2^30", kSquare, {k23_less, 0, 0, -k23_less, 64 - k30, k30 - 64},
       true},
      {"corners at 0 and 2^30", kSquare, {k23 / 2, 0, 0, -k23 / 2, 0, k30}, true},
      {"skewed, 2^31 - 128 across", kSquare, {k23_less, 1e-3f, 0, -k23_less, 0, k31 - 128},
       true},
      {"corners half a pixel inside +-2^30", kHalfShort,
       {16711935, 0, 0, -16711935, -k30, k30}, false},
      {"under one unit, corners at +-2^30", "[0 0 0.5 0.5]",
       {4 * k30, 0, 0, -4 * k30, -k30, k30}, false},
  };
  // Clips of the whole bitmap (the plain render's way for a whole-pixel
  // matrix) and of parts of it, with edges at the same places.
  const FS_RECTF clips[] = {{-k31, -k31, k31, k31}, {0, 0, 64, 64}, {64, 32, k30, k31}};
  const std::array<uint8_t, 4> red{0, 0, 0xFF, 0xFF}, white{0xFF, 0xFF, 0xFF, 0xFF};
  for (const IntRangeCase& c : cases) {
    // The box alone: content beyond it at such scales lies beyond the
    // library's int coordinates, and it draws none of that content.
    const std::string box = c.media_box;
    LoadedPage page(*library_, "/MediaBox " + box,
                    "1 0 0 rg " + box.substr(1, box.size() - 2) + " re f");
    ASSERT_TRUE(page.page) << c.label;
    for (const FS_RECTF& clip : clips) {
      const std::vector<uint8_t> drawn =
          RenderWithMatrix(page.page.get(), 128, 128, c.matrix, clip);
      int wrong = 0;
      for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
          const bool in_clip =
              x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
          wrong += PixelAt(drawn.data(), 512, x, y) != (in_clip && c.draws ? red : white);
        }
      }
      EXPECT_EQ(wrong, 0) << c.label << ", clip " << clip.left << ", " << clip.top << ", "
                          << clip.right << ", " << clip.bottom;
    }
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
