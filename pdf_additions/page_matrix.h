// The client's matrix of FPDF_RenderPageBitmapWithMatrix in the form that
// this build of the library applies.
#ifndef TESSERIN_PDF_ADDITIONS_PAGE_MATRIX_H
#define TESSERIN_PDF_ADDITIONS_PAGE_MATRIX_H

#include "pdf_additions/pdf_library.h"

// Clients give the matrix that follows the page's own y-up matrix, which
// turns the page by its Rotate entry onto (0, 0) to (width, height). This
// build applies the matrix after its y-down display matrix instead, made
// from the page size with the fractions dropped. The result is the matrix
// whose product with that display matrix, rounded as the library rounds
// it, is the page's matrix followed by the client's, wherever some float
// matrix gives exactly that, and one close to it elsewhere.
FS_MATRIX MatrixAfterDisplayMatrix(FPDF_PAGE page, const FS_MATRIX& client);

#endif
