// Empty clipping rectangles, judged as the library turns them into pixels.
#include "pdf_additions/clip_rect.h"

#include <cmath>

bool ClipIsEmpty(const FS_RECTF& clip) {
  // Compared as truncated floats, not ints, so that no edge overflows.
  return std::trunc(clip.right) <= std::trunc(clip.left) ||
         std::trunc(clip.bottom) <= std::trunc(clip.top);
}
