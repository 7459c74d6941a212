// The document probe: every page, bitmap and document it opens it closes,
// whatever the file holds.
#include "tools/document_probe.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr int kMostPixels = 128;

// A bitmap side for a page side in points, scaled so that the longer side of
// the page gets kMostPixels; odd sizes (zero, negative, NaN) get a fixed one.
int BitmapSide(double side, double longer) {
  if (!(side > 0) || !(longer > 0) || !std::isfinite(longer)) return kMostPixels / 2;
  return std::clamp(static_cast<int>(side / longer * kMostPixels), 1, kMostPixels);
}

void ProbePage(RemoteLibrary& library, FPDF_PAGE page, int index) {
  const double width = library.GetPageWidth(page);
  const double height = library.GetPageHeight(page);
  float left = 0, bottom = 0, right = 0, top = 0;
  library.GetMediaBox(page, &left, &bottom, &right, &top);

  const double longer = std::max(width, height);
  const int bitmap_width = BitmapSide(width, longer);
  const int bitmap_height = BitmapSide(height, longer);
  FPDF_BITMAP bitmap = library.BitmapCreate(bitmap_width, bitmap_height, 0);
  if (!bitmap) return;
  library.BitmapFillRect(bitmap, 0, 0, bitmap_width, bitmap_height, 0xFFFFFFFFu);
  library.RenderPageBitmap(bitmap, page, 0, 0, bitmap_width, bitmap_height, index % 4, FPDF_ANNOT);
  const FS_MATRIX matrix{0.5f, 0, 0, 0.5f, 1, 2};
  const FS_RECTF clip{0, 0, static_cast<float>(bitmap_width), static_cast<float>(bitmap_height)};
  library.RenderPageBitmapWithMatrix(bitmap, page, &matrix, &clip, 0);
  library.BitmapDestroy(bitmap);
}

}  // namespace

ProbeOutcome ProbeDocument(RemoteLibrary& library, const char* path, const char* password) {
  ProbeOutcome outcome;
  FPDF_DOCUMENT document = library.LoadDocument(path, password);
  if (!document) return outcome;
  outcome.loaded = true;
  outcome.page_count = library.GetPageCount(document);

  std::set<int> indexes;
  for (int index : {0, 1, 2, outcome.page_count - 1}) {
    if (index >= 0 && index < outcome.page_count) indexes.insert(index);
  }
  for (int index : indexes) {
    FPDF_PAGE page = library.LoadPage(document, index);
    if (!page) continue;
    ++outcome.pages_loaded;
    ProbePage(library, page, index);
    library.ClosePage(page);
  }
  library.CloseDocument(document);
  return outcome;
}
