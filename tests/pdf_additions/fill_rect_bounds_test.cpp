// FPDFBitmap_FillRect through the port with left + width or top + height
// beyond the 32-bit range: only the pixels of the rectangle change.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "pdf_additions/real_functions.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/library_fixture.h"
#include "tests/support/service_fixture.h"
#include "tools/remote_handles.h"

namespace {

constexpr int kSize = 8;  // of the square bitmap
constexpr uint32_t kOpaqueRed = 0xFFFF0000;

// A start and a signed extent, as left and width or as top and height, and
// the pixels of 0..7 along that axis that they cover (none when last < first).
struct SpanCase {
  int start, extent;
  int first, last;
};

const SpanCase kHugeSpans[] = {
    {2147483600, 100, 0, -1},
    {-2147483600, -100, 0, -1},
    {INT_MAX, INT_MAX, 0, -1},
    {INT_MIN, -1, 0, -1},
    {-5, INT_MIN, 0, -1},
    {3, INT_MAX, 3, 7},        // its end wraps round in 32 bits
    {INT_MAX, INT_MIN, 0, 7},  // -1 to INT_MAX - 1
    {-100, INT_MAX, 0, 7},
};

using FillRectBoundsTest = ServiceFixture;

// The bitmap's bytes when the pixels from first to last along one axis are
// opaque red and the rest are as made.
std::vector<uint8_t> Expected(const SpanCase& c, bool along_rows) {
  std::vector<uint8_t> bytes(4 * kSize * kSize, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int along = along_rows ? y : x;
      if (along < c.first || along > c.last) continue;
      bytes[4 * (y * kSize + x) + 2] = 0xFF;
      bytes[4 * (y * kSize + x) + 3] = 0xFF;
    }
  }
  return bytes;
}

using FillRectBoundsTest = ServiceFixture;

TEST_F(FillRectBoundsTest, HugeSpansFillExactlyTheirPixelsAlongEitherAxis) {
  for (const SpanCase& c : kHugeSpans) {
    for (const bool along_rows : {false, true}) {
      RemoteBitmap bitmap(*library_, library_->BitmapCreate(kSize, kSize, 0));
      if (along_rows) {
        library_->BitmapFillRect(bitmap.get(), 0, c.start, kSize, c.extent, kOpaqueRed);
      } else {
        library_->BitmapFillRect(bitmap.get(), c.start, 0, c.extent, kSize, kOpaqueRed);
      }
      EXPECT_TRUE(SameBytes(CopyPixels(library_->BitmapGetBuffer(bitmap.get()), 4 * kSize, kSize),
                            Expected(c, along_rows)))
          << (along_rows ? "top " : "left ") << c.start << ", extent " << c.extent;
    }
  }
}

// Why the adaptation exists: the library alone fills the whole row.
TEST_F(FillRectBoundsTest, TheLibraryAloneWrapsRoundAndFillsPixelsOutsideTheRectangle) {
  ScopedBitmap bitmap(FPDFBitmap_Create(kSize, 1, 0));
  __real_FPDFBitmap_FillRect(bitmap.get(), 2147483600, 0, 100, 1, kOpaqueRed);
  EXPECT_EQ(PixelAt(FPDFBitmap_GetBuffer(bitmap.get()), 4 * kSize, 0, 0),
            (std::array<uint8_t, 4>{0, 0, 0xFF, 0xFF}));
}

}  // namespace
