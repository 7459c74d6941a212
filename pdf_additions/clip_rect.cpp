// Clipping rectangles turned into pixels before the library converts them.
#include "pdf_additions/clip_rect.h"

#include <cmath>

namespace {

// Every float above 2^24 is whole, and a truncated edge inside the bitmap
// is a float already, so only a far edge set to the bitmap's size can fall
// between two floats: it rounds outward, where the bitmap ends anyway.
float OutwardFloat(int value) {
  const float nearest = static_cast<float>(value);
  return static_cast<double>(nearest) < value ? std::nextafter(nearest, INFINITY) : nearest;
}

// The edge as a whole number within 0 to size; doubles hold every float
// and every int, so nothing overflows on the way.
int CutEdge(float edge, int size) {
  const double whole = std::trunc(static_cast<double>(edge));
  return whole <= 0 ? 0 : whole >= size ? size : static_cast<int>(whole);
}

}  // namespace

std::optional<PixelRect> ClipInBitmap(const FS_RECTF& clip, int width, int height) {
  if (std::isnan(clip.left) || std::isnan(clip.top) || std::isnan(clip.right) ||
      std::isnan(clip.bottom)) {
    return std::nullopt;
  }
  const PixelRect cut{CutEdge(clip.left, width), CutEdge(clip.top, height),
                      CutEdge(clip.right, width), CutEdge(clip.bottom, height)};
  if (cut.empty()) return std::nullopt;
  return cut;
}

FS_RECTF LibraryClip(const PixelRect& rect) {
  return FS_RECTF{static_cast<float>(rect.left), static_cast<float>(rect.top),
                  OutwardFloat(rect.right), OutwardFloat(rect.bottom)};
}
