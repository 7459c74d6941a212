// Reading a bitmap's pixel buffer in tests: four bytes per pixel (blue,
// green, red, alpha unless the render swapped them), rows of stride bytes.
#ifndef TESSERIN_TESTS_SUPPORT_BITMAP_PIXELS_H
#define TESSERIN_TESTS_SUPPORT_BITMAP_PIXELS_H

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

// A copy of a buffer of height rows.
inline std::vector<uint8_t> CopyPixels(const void* buffer, int stride, int height) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  return std::vector<uint8_t>(bytes, bytes + static_cast<size_t>(stride) * height);
}

// Equal buffers, or how many bytes differ and where the first one is.
inline ::testing::AssertionResult SameBytes(const std::vector<uint8_t>& a,
                                            const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) {
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
  }
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && differing++ == 0) first = i;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " bytes differ, the first at offset " << first;
}

// The same rows from the bottom up.
inline std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& pixels, int stride) {
  std::vector<uint8_t> flipped(pixels.size());
  const size_t rows = pixels.size() / stride;
  for (size_t r = 0; r < rows; ++r) {
    std::memcpy(&flipped[r * stride], &pixels[(rows - 1 - r) * stride], stride);
  }
  return flipped;
}

// The four bytes of pixel (x, y).
inline std::array<uint8_t, 4> PixelAt(const void* buffer, int stride, int x, int y) {
  const auto* p = static_cast<const uint8_t*>(buffer) + static_cast<size_t>(y) * stride + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

#endif
