// FPDF_RenderPageBitmapWithMatrix with the matrix convention and the
// clipping rectangles that clients rely on (clip_rect.h, display_rectangle.h,
// page_matrix.h), drawing nothing where the library's ints end
// (image_extent.h).
#include <optional>

#include "pdf_additions/clip_rect.h"
#include "pdf_additions/display_rectangle.h"
#include "pdf_additions/image_extent.h"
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
  if (!matrix) {
    __real_FPDF_RenderPageBitmapWithMatrix(bitmap, page, nullptr, &library_clip, flags);
    return;
  }
  if (!ImageFitsIntRectangles(page, *matrix)) return;
  if (RenderThroughDisplayRectangle(bitmap, page, *matrix, *clip, flags)) return;
  const FS_MATRIX converted = MatrixAfterDisplayMatrix(page, *matrix);
  __real_FPDF_RenderPageBitmapWithMatrix(bitmap, page, &converted, &library_clip, flags);
}
