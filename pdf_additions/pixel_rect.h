// Rectangles of whole pixels, as the library's renders take them.
#ifndef TESSERIN_PDF_ADDITIONS_PIXEL_RECT_H
#define TESSERIN_PDF_ADDITIONS_PIXEL_RECT_H

#include <algorithm>

// Columns left to right - 1 and rows top to bottom - 1.
struct PixelRect {
  int left, top, right, bottom;
  bool operator==(const PixelRect&) const = default;
  bool empty() const { return right <= left || bottom <= top; }
};

// The pixels in both; empty() when they do not meet.
inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

#endif
