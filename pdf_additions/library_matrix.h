// The PDF library's own matrix arithmetic, reproduced in float operation for
// operation, so that a matrix worked out here is bit for bit the one that
// the library composes when it renders.
#ifndef TESSERIN_PDF_ADDITIONS_LIBRARY_MATRIX_H
#define TESSERIN_PDF_ADDITIONS_LIBRARY_MATRIX_H

#include "pdf_additions/pdf_library.h"
#include "pdf_additions/pixel_rect.h"

// The library's product: first applied, then `then`.
FS_MATRIX ConcatMatrices(const FS_MATRIX& first, const FS_MATRIX& then);

// What FPDF_RenderPageBitmap makes of its display rectangle and rotation
// (0 to 3) for a page of width x height units (as FPDF_GetPageWidth and
// FPDF_GetPageHeight report them, made floats): it follows the page's own
// matrix and turns y down.
FS_MATRIX DisplayMatrix(const PixelRect& rect, int rotation, float page_width,
                        float page_height);

// The page's own matrix: its box turned by its Rotate entry onto (0, 0) to
// (width, height), y up.
FS_MATRIX PageMatrix(FPDF_PAGE page);

// Equal in every entry (a zero equals a negative zero).
bool SameMatrix(const FS_MATRIX& x, const FS_MATRIX& y);

#endif
