// The fixed values that the command fuzzer's words hold or point to: edge
// integers, bitmap sizes, and client-owned floats, matrices, clips, file
// paths and passwords. Every pointer here is valid for the whole process, so
// no word that the service dereferences is ever a wild pointer.
#ifndef TESSERIN_FUZZ_CLIENT_VALUES_H
#define TESSERIN_FUZZ_CLIENT_VALUES_H

#include <cstdint>
#include <span>
#include <string>

#include "server/command_message.h"

// Bytes 0x00 to 0x7F stand for the integers -16 to 111; bytes from 0x80 on
// pick an edge value (the type's limits, the bitmap limits, colours, values
// whose sum with another overflows, and words whose high half is not zero).
ArgumentWord IntegerWord(uint8_t byte);

// Widths and heights of new bitmaps. Any width with any height makes either
// a bitmap of at most kMostBitmapBytes or one that the service must refuse
// (below 1, wider than 67,108,863 pixels, or over 1 GiB of pixels).
std::span<const int32_t> BitmapWidths();
std::span<const int32_t> BitmapHeights();
inline constexpr int64_t kMostBitmapBytes = 4 * 256 * 256;
ArgumentWord BitmapWidthWord(uint8_t byte);
ArgumentWord BitmapHeightWord(uint8_t byte);

// Paths of the committed fixtures, of a missing file, of their folder, an
// empty one and null. The folder must be set before the first path word.
void SetFixtureFolder(const std::string& folder);
ArgumentWord FilePathWord(uint8_t byte);
ArgumentWord PasswordWord(uint8_t byte);

// Addresses of client-owned values, or null: coordinates to read, floats to
// write (four of them, so that a media box can get four different ones),
// matrices and clipping rectangles.
ArgumentWord FloatWord(uint8_t byte);
ArgumentWord FloatOutWord(uint8_t byte);
ArgumentWord MatrixWord(uint8_t byte);
ArgumentWord ClipWord(uint8_t byte);

// Values that no command ever returned as a handle: null, small numbers,
// edges, and addresses of client-owned memory.
ArgumentWord MadeUpHandleWord(uint8_t byte);

#endif
