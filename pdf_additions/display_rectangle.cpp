// The matrix render through the plain render, where the two draw alike.
#include "pdf_additions/display_rectangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pdf_additions/library_matrix.h"

namespace {

// Edges strictly within this keep every sum and difference of two of them,
// or of one and a bitmap coordinate, an int: edges at -2^30 and 2^30 are
// 2^31 pixels apart.
constexpr double kEdgeLimit = 1 << 30;

// How far a page under one unit may be moved or scaled onto whole pixels:
// a thousandth of a pixel, so that sizes that floats cannot hold exactly
// (a page 0.3 units wide at 100 pixels per unit) still find their
// rectangle.
constexpr float kSmallPageTolerance = 1e-3f;

std::optional<int> RotationOf(const FS_MATRIX& m) {
  if (m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0) return 0;
  if (m.a == 0 && m.d == 0 && m.b > 0 && m.c > 0) return 1;
  if (m.b == 0 && m.c == 0 && m.a < 0 && m.d > 0) return 2;
  if (m.a == 0 && m.d == 0 && m.b < 0 && m.c < 0) return 3;
  return std::nullopt;
}

// Draws through a bitmap over the part's own pixels of the client's buffer,
// so that the plain render, which clips to its display rectangle and the
// bitmap, draws the part alone. The service's bitmaps come from
// FPDFBitmap_Create: four bytes a pixel.
void RenderIntoPart(FPDF_BITMAP bitmap, FPDF_PAGE page, const DisplayRectangle& display,
                    const PixelRect& part, int flags) {
  const int stride = FPDFBitmap_GetStride(bitmap);
  auto* first = static_cast<uint8_t*>(FPDFBitmap_GetBuffer(bitmap)) +
                static_cast<intptr_t>(part.top) * stride + 4 * part.left;
  FPDF_BITMAP view = FPDFBitmap_CreateEx(part.right - part.left, part.bottom - part.top,
                                         FPDFBitmap_GetFormat(bitmap), first, stride);
  if (!view) return;
  const PixelRect& r = display.rect;
  FPDF_RenderPageBitmap(view, page, r.left - part.left, r.top - part.top, r.right - r.left,
                        r.bottom - r.top, display.rotation, flags);
  // The view owns no pixels; the client's stay with the client's bitmap.
  FPDFBitmap_Destroy(view);
}

}  // namespace

std::optional<DisplayRectangle> DisplayRectangleOf(const FS_MATRIX& matrix, float page_width,
                                                   float page_height, float tolerance) {
  const std::optional<int> rotation = RotationOf(matrix);
  if (!rotation) return std::nullopt;
  // The page's lower-left and upper-right corners land on opposite corners
  // of the rectangle.
  const double x0 = matrix.e, y0 = matrix.f;
  const double x1 = x0 + static_cast<double>(matrix.a) * page_width +
                    static_cast<double>(matrix.c) * page_height;
  const double y1 = y0 + static_cast<double>(matrix.b) * page_width +
                    static_cast<double>(matrix.d) * page_height;
  const double corners[4] = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                             std::max(y0, y1)};
  int edges[4];
  for (int i = 0; i < 4; ++i) {
    const double whole = std::round(corners[i]);
    if (!(std::fabs(whole) < kEdgeLimit)) return std::nullopt;
    if (tolerance > 0 && std::fabs(whole - corners[i]) > tolerance) return std::nullopt;
    edges[i] = static_cast<int>(whole);
  }
  const DisplayRectangle display{{edges[0], edges[1], edges[2], edges[3]}, *rotation};
  if (display.rect.empty()) return std::nullopt;
  if (tolerance == 0 &&
      !SameMatrix(DisplayMatrix(display.rect, display.rotation, page_width, page_height),
                  matrix)) {
    return std::nullopt;
  }
  return display;
}

bool RenderThroughDisplayRectangle(FPDF_BITMAP bitmap, FPDF_PAGE page, const FS_MATRIX& matrix,
                                   const PixelRect& clip, int flags) {
  const float width = static_cast<float>(FPDF_GetPageWidth(page));
  const float height = static_cast<float>(FPDF_GetPageHeight(page));
  if (!(width > 0 && height > 0)) return false;
  // The matrix render collapses a page under one unit (its own display
  // rectangle drops the fractions of the page size), so for such a page
  // this is the only way to draw, and a rectangle close to the matrix does.
  const bool under_one_unit = width < 1 || height < 1;
  const std::optional<DisplayRectangle> display =
      DisplayRectangleOf(matrix, width, height, under_one_unit ? kSmallPageTolerance : 0);
  if (!display) return false;

  // The plain render draws inside its rectangle only, where the matrix
  // render also draws the content beyond the page's box that the clip
  // allows: the same pixels only when the clip is the rectangle in the
  // bitmap. A page under one unit has no other way, and loses that content.
  const PixelRect drawn = Intersection(
      display->rect, {0, 0, FPDFBitmap_GetWidth(bitmap), FPDFBitmap_GetHeight(bitmap)});
  if (clip != drawn && !under_one_unit) return false;
  const PixelRect part = Intersection(clip, drawn);
  if (part.empty()) return true;
  if (part != drawn) {
    RenderIntoPart(bitmap, page, *display, part, flags);
    return true;
  }
  const PixelRect& r = display->rect;
  FPDF_RenderPageBitmap(bitmap, page, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        display->rotation, flags);
  return true;
}
