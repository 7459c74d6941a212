// FPDFBitmap_FillRect with the rectangle cut to the bitmap before the
// library sees it: this build adds left + width and top + height in 32 bits,
// so huge values wrap round and fill pixels far from the rectangle.
#include <algorithm>
#include <cstdint>

#include "pdf_additions/pdf_library.h"
#include "pdf_additions/real_functions.h"

namespace {

// The half-open span [first, end) that a start and a signed extent cover,
// cut to [0, limit); empty when end <= first.
struct Span {
  int64_t first, end;
};

Span CutSpan(int start, int extent, int limit) {
  const int64_t a = start;
  const int64_t b = a + extent;
  return {std::max<int64_t>(std::min(a, b), 0), std::min<int64_t>(std::max(a, b), limit)};
}

}  // namespace

// Colour and alpha stay the library's: only the rectangle is handed on
// differently, as a positive one inside the bitmap.
extern "C" void __wrap_FPDFBitmap_FillRect(FPDF_BITMAP bitmap, int left, int top, int width,
                                           int height, FPDF_DWORD color) {
  if (!bitmap) return;
  const Span columns = CutSpan(left, width, FPDFBitmap_GetWidth(bitmap));
  const Span rows = CutSpan(top, height, FPDFBitmap_GetHeight(bitmap));
  if (columns.end <= columns.first || rows.end <= rows.first) return;
  // Every value now lies within [0, the bitmap's size], which fits an int.
  __real_FPDFBitmap_FillRect(bitmap, static_cast<int>(columns.first), static_cast<int>(rows.first),
                             static_cast<int>(columns.end - columns.first),
                             static_cast<int>(rows.end - rows.first), color);
}
