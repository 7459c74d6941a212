// From the page's y-up matrix to this build's y-down display matrix.
#include "pdf_additions/page_matrix.h"

#include <cmath>

namespace {

// The build makes its display rectangle from the page size with the
// fractions dropped, which scales a page of fractional size a little; the
// inverse scale undoes it. A page under one unit collapses in that
// rectangle and cannot be undone; it keeps the plain flip.
double UndoTruncation(double size) {
  const double whole = std::trunc(size);
  return whole >= 1.0 ? size / whole : 1.0;
}

}  // namespace

FS_MATRIX MatrixAfterDisplayMatrix(FPDF_PAGE page, const FS_MATRIX& client) {
  const double width = FPDF_GetPageWidth(page);
  const double height = FPDF_GetPageHeight(page);
  const double sx = UndoTruncation(width);
  const double sy = UndoTruncation(height);
  // The display matrix is the page's y-up matrix, then (x, y) to
  // (x / sx, trunc(height) - y / sy); its inverse, (x, y) to
  // (sx x, height - sy y), goes in front of the client's matrix.
  FS_MATRIX result;
  result.a = static_cast<float>(client.a * sx);
  result.b = static_cast<float>(client.b * sx);
  result.c = static_cast<float>(-client.c * sy);
  result.d = static_cast<float>(-client.d * sy);
  result.e = static_cast<float>(client.c * height + client.e);
  result.f = static_cast<float>(client.d * height + client.f);
  return result;
}
