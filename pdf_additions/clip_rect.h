// The clipping rectangle of FPDF_RenderPageBitmapWithMatrix as clients
// expect it to work.
#ifndef TESSERIN_PDF_ADDITIONS_CLIP_RECT_H
#define TESSERIN_PDF_ADDITIONS_CLIP_RECT_H

#include "pdf_additions/pdf_library.h"

// True when the rectangle, its fractions dropped toward zero, holds no
// pixel: right not above left, or bottom not above top. This build would
// swap such edges and draw.
bool ClipIsEmpty(const FS_RECTF& clip);

#endif
