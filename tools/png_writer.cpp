// PNG files through libpng. libpng reports errors by longjmp, so everything
// that it may leave that way runs in one function without destructors.
#include "tools/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

// The error that ended the write: the C library's reason when a write
// failed, otherwise libpng's message.
struct PngError {
  int system_error = 0;
  char text[128] = "";
};

extern "C" void KeepPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngError*>(png_get_error_ptr(png));
  error->system_error = errno;
  std::snprintf(error->text, sizeof error->text, "%s", message);
  std::longjmp(png_jmpbuf(png), 1);
}

extern "C" void IgnorePngWarning(png_structp, png_const_charp) {}

bool WriteImage(png_structp png, png_infop info, FILE* file, const unsigned char* pixels,
                int width, int height, int stride) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Rendered pages are mostly flat colour: unfiltered rows at a low zlib level
  // come out about as small as libpng's defaults give, in half the time.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  // The rows are blue, green, red and a fourth byte that has no colour.
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int row = 0; row < height; ++row) png_write_row(png, pixels + row * static_cast<size_t>(stride));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const void* pixels, int width, int height, int stride,
              std::string* error) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = std::strerror(errno);
    return false;
  }
  PngError png_error;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_error, KeepPngError, IgnorePngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = info && WriteImage(png, info, file, static_cast<const unsigned char*>(pixels),
                                    width, height, stride);
  png_destroy_write_struct(&png, &info);
  // A full disk may show only when the buffered rest goes out.
  errno = 0;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  if (!closed && errno != 0) {
    *error = std::strerror(errno);
  } else if (png_error.system_error != 0) {
    *error = std::strerror(png_error.system_error);
  } else if (png_error.text[0]) {
    *error = png_error.text;
  } else {
    *error = "cannot make the image";
  }
  return false;
}
