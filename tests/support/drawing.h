// Drawing through the service: filled rectangles built with the path
// commands, and pages rendered over white with their pixels copied out.
#ifndef TESSERIN_TESTS_SUPPORT_DRAWING_H
#define TESSERIN_TESTS_SUPPORT_DRAWING_H

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "pdf_additions/pdf_library.h"
#include "tools/remote_library.h"

// Colours as 0xRRGGBB.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

struct Box {
  float left, bottom, right, top;
};

// A free path object: the box's outline, closed, with an opaque fill colour
// and the fill mode given (no draw mode set at all when there is none).
FPDF_PAGEOBJECT MakeRectangle(RemoteLibrary& library, Box box, uint32_t rgb,
                              std::optional<int> fill_mode = FPDF_FILLMODE_ALTERNATE);

class Pixels {
 public:
  Pixels(int width, std::vector<uint32_t> words) : width_(width), words_(std::move(words)) {}
  // Pixel x of row y (row 0 at the top) as 0xRRGGBB.
  uint32_t At(int x, int y) const { return words_[static_cast<size_t>(y * width_ + x)] & 0xFFFFFF; }

 private:
  int width_;
  std::vector<uint32_t> words_;
};

// Renders the page onto the display rectangle (left, top, display_width,
// display_height) of a white bitmap of width x height pixels, as
// FPDF_RenderPageBitmap does, and copies the pixels out.
Pixels RenderPage(RemoteLibrary& library, FPDF_PAGE page, int width, int height, int left,
                  int top, int display_width, int display_height);

// The whole page at one pixel per unit.
inline Pixels RenderPage(RemoteLibrary& library, FPDF_PAGE page, int width, int height) {
  return RenderPage(library, page, width, height, 0, 0, width, height);
}

#endif
