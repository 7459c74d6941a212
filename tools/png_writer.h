// Writing a rendered bitmap to a PNG file.
#ifndef TESSERIN_TOOLS_PNG_WRITER_H
#define TESSERIN_TOOLS_PNG_WRITER_H

#include <string>

// Writes an 8-bit RGB PNG from rows of four bytes per pixel in the order
// blue, green, red, unused, as the service's bitmaps without an alpha
// channel hold them. On failure, false with the reason in *error.
bool WritePng(const std::string& path, const void* pixels, int width, int height, int stride,
              std::string* error);

#endif
