// What clients write to draw with FPDF_RenderPageBitmapWithMatrix what
// FPDF_RenderPageBitmap draws, and page content on which a matrix a rounding
// step away draws other pixels.
#ifndef TESSERIN_TESTS_SUPPORT_DISPLAY_MATRICES_H
#define TESSERIN_TESTS_SUPPORT_DISPLAY_MATRICES_H

#include <cstdio>
#include <string>

#include "pdf_additions/pdf_library.h"

// The matrix that maps a page of page_width x page_height units onto the
// display rectangle (0, 0, width, height) turned by the rotation (0 to 3):
// each scale is the rectangle's side in pixels over the page's side in
// units, divided in float, as the plain render derives it.
inline FS_MATRIX TurnOntoRectangle(int rotation, int width, int height, float page_width,
                                   float page_height) {
  const bool sideways = rotation % 2 != 0;
  const float along_width = static_cast<float>(sideways ? height : width) / page_width;
  const float along_height = static_cast<float>(sideways ? width : height) / page_height;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  switch (rotation) {
    case 1: return {0, along_width, along_height, 0, 0, 0};
    case 2: return {-along_width, 0, 0, along_height, w, 0};
    case 3: return {0, -along_width, -along_height, 0, w, h};
  }
  return {along_width, 0, 0, -along_height, 0, h};
}

// Two hundred small triangles and boxes of many colours with their corners
// at fractional places over 0..200 by 0..100, and rectangles with whole-unit
// edges, which fall on pixel boundaries at whole scales.
inline std::string BusyContent() {
  std::string content;
  char shape[160];
  for (int i = 0; i < 200; ++i) {
    const double x = (i * 37 % 199) + (i % 7) * 0.13, y = (i * 53 % 97) + (i % 5) * 0.21;
    std::snprintf(shape, sizeof shape, "%.2f %.2f %.2f rg %.3f %.3f m %.3f %.3f l %.3f %.3f l f ",
                  (i % 3) * 0.45, (i % 5) * 0.2, (i % 7) * 0.14, x, y, x + (i % 9) - 3.7,
                  y + (i % 4) + 0.9, x + 2.3 - (i % 6), y - (i % 3) - 1.3);
    content += shape;
  }
  return content + "0 0 0 rg 20 0 10 50 re f 70 60 0.5 30 re f 100 20 30 30 re f";
}

#endif
