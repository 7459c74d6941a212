// FPDF_RenderPageBitmapWithMatrix through the port at its edges: clips
// beyond the integer range, pages under one unit, and fractional pages
// compared byte for byte with FPDF_RenderPageBitmap.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/bitmap_pixels.h"
#include "tests/support/pdf_fixture.h"
#include "tests/support/service_fixture.h"
#include "tools/remote_handles.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A one-page document loaded through the port; the page closes first.
struct LoadedPage {
  LoadedPage(RemoteLibrary& remote, const std::string& entries, const std::string& content)
      : file(MakeDocument({PageSpec{entries, content}})),
        document(remote, remote.LoadDocument(file.path())),
        page(remote, remote.LoadPage(document.get(), 0)) {}
  TempFile file;
  RemoteDocument document;
  RemotePage page;
};

class RenderWithMatrixPortTest : public ServiceFixture {
 protected:
  // The pixels of a white width x height bitmap after one render.
  template <typename Draw>
  std::vector<uint8_t> Render(int width, int height, Draw draw) {
    RemoteBitmap bitmap(*library_, library_->BitmapCreate(width, height, 0));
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

}  // namespace
