// FPDF_RenderPageBitmapWithMatrix with the matrix convention and the
// clipping rectangles that clients rely on (page_matrix.h, clip_rect.h).
#include <optional>

#include "pdf_additions/clip_rect.h"
#include "pdf_additions/page_matrix.h"
#include "pdf_additions/pdf_library.h"
#include "pdf_additions/real_functions.h"

extern "C" void __wrap_FPDF_RenderPageBitmapWithMatrix(FPDF_BITMAP bitmap, FPDF_PAGE page,
                                                       const FS_MATRIX* matrix,
                                                       const FS_RECTF* clipping, int flags) {
  if (!bitmap || !page || !clipping) return;
  const std::optional<PixelRect> clip =
      ClipInBitmap(*clipping, FPDFBitmap_GetWidth(bitmap), FPDFBitmap_GetHeight(bitmap));
  if (!clip) return;
  const FS_RECTF library_clip = LibraryClip(*clip);
  // A null matrix, which the library draws as its own identity, has no
  // client matrix to convert and goes on unchanged.
  FS_MATRIX converted;
  if (matrix) {
    converted = MatrixAfterDisplayMatrix(page, *matrix);
    matrix = &converted;
  }
  __real_FPDF_RenderPageBitmapWithMatrix(bitmap, page, matrix, &library_clip, flags);
}
