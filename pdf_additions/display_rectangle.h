// FPDF_RenderPageBitmapWithMatrix drawn through FPDF_RenderPageBitmap where
// the client's matrix is one of that function's display rectangles: the one
// way to draw a page under one unit, and byte for byte the plain render's
// pixels on fractional pages.
#ifndef TESSERIN_PDF_ADDITIONS_DISPLAY_RECTANGLE_H
#define TESSERIN_PDF_ADDITIONS_DISPLAY_RECTANGLE_H

#include <optional>

#include "pdf_additions/pdf_library.h"
#include "pdf_additions/pixel_rect.h"

// FPDF_RenderPageBitmap's display rectangle and rotation (0 to 3).
struct DisplayRectangle {
  PixelRect rect;
  int rotation;
};

// The display rectangle whose matrix, as the library makes it for a page of
// page_width x page_height units, is the client's matrix: bit for bit when
// the tolerance is 0, or with the page's corners at most `tolerance` pixels
// away. None for a matrix that is no such turn onto whole pixels.
std::optional<DisplayRectangle> DisplayRectangleOf(const FS_MATRIX& matrix, float page_width,
                                                   float page_height, float tolerance);

// Draws what the matrix render draws with this matrix and clip (cut to the
// bitmap), through FPDF_RenderPageBitmap; false, having drawn nothing, where
// that way would draw something else.
bool RenderThroughDisplayRectangle(FPDF_BITMAP bitmap, FPDF_PAGE page, const FS_MATRIX& matrix,
                                   const PixelRect& clip, int flags);

#endif
