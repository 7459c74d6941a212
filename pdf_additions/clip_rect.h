// The clipping rectangle of FPDF_RenderPageBitmapWithMatrix as clients
// expect it to work.
#ifndef TESSERIN_PDF_ADDITIONS_CLIP_RECT_H
#define TESSERIN_PDF_ADDITIONS_CLIP_RECT_H

#include <optional>

#include "pdf_additions/pdf_library.h"
#include "pdf_additions/pixel_rect.h"

// The clip with each edge's fraction dropped toward zero, cut to a bitmap
// of width x height; none when that holds no pixel or an edge is not a
// number. This build would swap reversed edges and draw, and turns edges
// beyond the integer range into the wrong integers.
std::optional<PixelRect> ClipInBitmap(const FS_RECTF& clip, int width, int height);

// The rectangle as the library takes it: floats whose fractions it drops
// again, the far edges no nearer than the rectangle's.
FS_RECTF LibraryClip(const PixelRect& rect);

#endif
