// The library's matrix arithmetic in float, built with -ffp-contract=off
// (CMakeLists.txt): a fused multiply-add would round once where the library
// rounds twice.
#include "pdf_additions/library_matrix.h"

FS_MATRIX ConcatMatrices(const FS_MATRIX& first, const FS_MATRIX& then) {
  const FS_MATRIX& l = first;
  const FS_MATRIX& r = then;
  return {l.a * r.a + l.b * r.c,       l.a * r.b + l.b * r.d,
          l.c * r.a + l.d * r.c,       l.c * r.b + l.d * r.d,
          l.e * r.a + l.f * r.c + r.e, l.e * r.b + l.f * r.d + r.f};
}

FS_MATRIX DisplayMatrix(const PixelRect& rect, int rotation, float page_width,
                        float page_height) {
  // The page's origin (x0, y0), the image of its top-left corner (x1, y1)
  // and of its bottom-right corner (x2, y2), for each turn.
  const float left = static_cast<float>(rect.left), top = static_cast<float>(rect.top);
  const float right = static_cast<float>(rect.right), bottom = static_cast<float>(rect.bottom);
  float x0 = left, y0 = bottom, x1 = left, y1 = top, x2 = right, y2 = bottom;
  switch (rotation) {
    case 1: x0 = left, y0 = top, x1 = right, y1 = top, x2 = left, y2 = bottom; break;
    case 2: x0 = right, y0 = top, x1 = right, y1 = bottom, x2 = left, y2 = top; break;
    case 3: x0 = right, y0 = bottom, x1 = left, y1 = bottom, x2 = right, y2 = top; break;
  }
  return {(x2 - x0) / page_width,  (y2 - y0) / page_width, (x1 - x0) / page_height,
          (y1 - y0) / page_height, x0,                     y0};
}

FS_MATRIX PageMatrix(FPDF_PAGE page) {
  FS_RECTF box{};
  FPDF_GetPageBoundingBox(page, &box);
  switch (FPDFPage_GetRotation(page)) {
    case 1: return {0, -1, 1, 0, -box.bottom, box.right};
    case 2: return {-1, 0, 0, -1, box.right, box.top};
    case 3: return {0, 1, -1, 0, box.top, -box.left};
  }
  return {1, 0, 0, 1, -box.left, -box.bottom};
}

bool SameMatrix(const FS_MATRIX& x, const FS_MATRIX& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.e == y.e && x.f == y.f;
}
