// FPDFBitmap_Create keeps to 67,108,863 pixels of width and 1 GiB of
// buffer; the library's own version goes past both.
#include <gtest/gtest.h>

#include "pdf_additions/pdf_library.h"
#include "pdf_additions/real_functions.h"
#include "tests/support/library_fixture.h"

namespace {

// One size and whether FPDFBitmap_Create must return a bitmap for it.
struct SizeCase {
  int width, height;
  bool made;
};

using BitmapLimitsTest = LibraryFixture;

TEST_F(BitmapLimitsTest, SizesAtAndPastTheLimits) {
  // With alpha 0 each pixel takes four bytes, so 16384 x 16384 and 1 x 268435456 need exactly 1
  // GiB and are made, while one more row passes it. 67108864 x 1 is refused by the width limit
  // alone. Zero and negative sides give null.
  const SizeCase cases[] = {
      {67108863, 1, true},   {67108864, 1, false},    {134217727, 1, false},
      {16384, 16384, true},  {16384, 16385, false},   {1, 268435456, true},
      {1, 268435457, false}, {0, 1, false},           {1, 0, false},
      {-1, 1, false},        {1, -1, false},          {2, 3, true},
  };
  for (const SizeCase& c : cases) {
    ScopedBitmap bitmap(FPDFBitmap_Create(c.width, c.height, 0));
    EXPECT_EQ(bitmap != nullptr, c.made) << c.width << " x " << c.height;
  }
}

TEST_F(BitmapLimitsTest, TheLibraryAloneMakesBitmapsPastTheLimits) {
  // These are the three refused sizes from above, now expected to succeed.
  for (const SizeCase& c : {SizeCase{67108864, 1, true}, SizeCase{16384, 16385, true},
                            SizeCase{1, 268435457, true}}) {
    // Calls the library's function directly, past the limits that the wrapped call keeps.
    ScopedBitmap bitmap(__real_FPDFBitmap_Create(c.width, c.height, 0));
    EXPECT_NE(bitmap, nullptr) << c.width << " x " << c.height;
  }
}

}  // namespace
