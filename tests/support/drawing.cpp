// Shapes built with the path commands and renders read back, for tests.
#include "tests/support/drawing.h"

#include <cstring>

FPDF_PAGEOBJECT MakeRectangle(RemoteLibrary& library, Box box, uint32_t rgb,
                              std::optional<int> fill_mode) {
  FPDF_PAGEOBJECT path = library.CreateNewPath(box.left, box.bottom);
  library.PathLineTo(path, box.right, box.bottom);
  library.PathLineTo(path, box.right, box.top);
  library.PathLineTo(path, box.left, box.top);
  library.PathClose(path);
  library.PathSetFillColor(path, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
  if (fill_mode) library.PathSetDrawMode(path, *fill_mode, false);
  return path;
}

Pixels RenderPage(RemoteLibrary& library, FPDF_PAGE page, int width, int height, int left,
                  int top, int display_width, int display_height) {
  FPDF_BITMAP bitmap = library.BitmapCreate(width, height, 0);
  library.BitmapFillRect(bitmap, 0, 0, width, height, 0xFFFFFFFF);
  library.RenderPageBitmap(bitmap, page, left, top, display_width, display_height, 0, 0);
  // Rows follow one another without a gap; a pixel reads as 0xAARRGGBB here.
  std::vector<uint32_t> words(static_cast<size_t>(width) * height);
  std::memcpy(words.data(), library.BitmapGetBuffer(bitmap), words.size() * sizeof(uint32_t));
  library.BitmapDestroy(bitmap);
  return Pixels(width, std::move(words));
}
