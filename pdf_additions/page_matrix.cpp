// From the page's y-up matrix to this build's y-down display matrix, solved
// entry by entry in the library's own float arithmetic.
#include "pdf_additions/page_matrix.h"

#include <cmath>

#include "pdf_additions/library_matrix.h"

namespace {

// The float nearest the exact solution, or a neighbour of it where only
// the neighbour's rounded result is the target. The nearest float gives the
// exact result nearest the target; but floats lie twice as close together
// just below a power of two as above it, so there that result can round
// off the target while a neighbour's rounds onto it.
template <typename Result>
float Solve(float nearest, float target, Result result) {
  if (result(nearest) == target) return nearest;
  for (float next : {std::nextafter(nearest, -INFINITY), std::nextafter(nearest, INFINITY)}) {
    if (result(next) == target) return next;
  }
  return nearest;
}

// x with q * x as the target.
float Factor(float q, float target) {
  return Solve(target / q, target, [q](float x) { return q * x; });
}

// x with sum + x as the target.
float Term(float sum, float target) {
  return Solve(target - sum, target, [sum](float x) { return sum + x; });
}

}  // namespace

FS_MATRIX MatrixAfterDisplayMatrix(FPDF_PAGE page, const FS_MATRIX& client) {
  const float width = static_cast<float>(FPDF_GetPageWidth(page));
  const float height = static_cast<float>(FPDF_GetPageHeight(page));
  if (!(width >= 1 && height >= 1 && width < 1e9f && height < 1e9f)) {
    // The library's display rectangle, of ints, holds no such size (under
    // one unit it collapses to nothing): nothing undoes it, and the plain
    // flip goes on.
    return {client.a, client.b, -client.c, -client.d, client.c * height + client.e,
            client.d * height + client.f};
  }
  const FS_MATRIX page_matrix = PageMatrix(page);
  // What the library puts in front of the matrix it is given (its display
  // rectangle drops the size's fractions), and what the client asks for.
  const PixelRect truncated{0, 0, static_cast<int>(width), static_cast<int>(height)};
  const FS_MATRIX before =
      ConcatMatrices(page_matrix, DisplayMatrix(truncated, 0, width, height));
  const FS_MATRIX wanted = ConcatMatrices(page_matrix, client);

  // Both the page's matrix and the display matrix keep the axes or swap
  // them, so each entry of the product is one entry of `before` times one
  // of the result.
  FS_MATRIX result{};
  if (before.b == 0 && before.c == 0) {
    result.a = Factor(before.a, wanted.a);
    result.b = Factor(before.a, wanted.b);
    result.c = Factor(before.d, wanted.c);
    result.d = Factor(before.d, wanted.d);
  } else {
    result.c = Factor(before.b, wanted.a);
    result.d = Factor(before.b, wanted.b);
    result.a = Factor(before.c, wanted.c);
    result.b = Factor(before.c, wanted.d);
  }
  const FS_MATRIX unmoved = ConcatMatrices(before, result);
  result.e = Term(unmoved.e, wanted.e);
  result.f = Term(unmoved.f, wanted.f);
  return result;
}
