// The pixels that a page's image touches, in doubles, which hold every
// product of two floats and lose nothing that matters near 2^31 in a sum.
#include "pdf_additions/image_extent.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kIntRange = 2147483648.0;  // 2^31

// The columns (or rows) touched where a point (x, y) of the page, from
// (0, 0) to (width, height) after its own matrix, lands on
// x * along_width + y * along_height + offset. Not a number where an entry
// is infinite or none.
double PixelsTouched(double along_width, double along_height, double offset, double width,
                     double height) {
  const double x = along_width * width, y = along_height * height;
  // std::min(x, 0.0) is x when x is not a number, so none is lost.
  const double low = offset + std::min(x, 0.0) + std::min(y, 0.0);
  const double high = low + std::fabs(x) + std::fabs(y);
  return std::ceil(high) - std::floor(low);
}

}  // namespace

bool ImageFitsIntRectangles(FPDF_PAGE page, const FS_MATRIX& m) {
  const double width = FPDF_GetPageWidth(page), height = FPDF_GetPageHeight(page);
  return PixelsTouched(m.a, m.c, m.e, width, height) < kIntRange &&
         PixelsTouched(m.b, m.d, m.f, width, height) < kIntRange;
}
