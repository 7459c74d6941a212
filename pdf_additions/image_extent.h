// How far a page's image reaches under a client's matrix of
// FPDF_RenderPageBitmapWithMatrix, against the library's int rectangles.
#ifndef TESSERIN_PDF_ADDITIONS_IMAGE_EXTENT_H
#define TESSERIN_PDF_ADDITIONS_IMAGE_EXTENT_H

#include "pdf_additions/pdf_library.h"

// Whether the page's image under the matrix touches fewer than 2^31 pixel
// columns and fewer than 2^31 rows: the library's rectangles of ints cannot
// hold a larger one, and it draws such an image wrongly or not at all. False
// for a matrix with an entry that is infinite or not a number.
bool ImageFitsIntRectangles(FPDF_PAGE page, const FS_MATRIX& matrix);

#endif
