// The fuzzer's fixed values keep their promises: no pair of bitmap sizes
// asks for a large buffer that the service would have to grant, and the file
// paths reach every committed fixture.
#include "fuzz/client_values.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// What the service must refuse, whatever the library would grant.
bool Refused(int64_t width, int64_t height) {
  return width < 1 || height < 1 || width > 67108863 || 4 * width * height > 1073741824;
}

TEST(ClientValuesTest, EveryPairOfBitmapSizesIsSmallOrRefused) {
  for (int32_t width : BitmapWidths()) {
    for (int32_t height : BitmapHeights()) {
      // Refused first: four bytes times the extreme pairs do not fit in 64 bits.
      if (Refused(width, height)) continue;
      const int64_t bytes = int64_t{4} * width * height;
      EXPECT_LE(bytes, kMostBitmapBytes)
          << width << " x " << height << " would take " << bytes << " bytes";
    }
  }
}

TEST(ClientValuesTest, BitmapSizeWordsReachEveryTableEntry) {
  std::set<int32_t> widths;
  std::set<int32_t> heights;
  for (int byte = 0; byte < 256; ++byte) {
    widths.insert(static_cast<int32_t>(BitmapWidthWord(static_cast<uint8_t>(byte))));
    heights.insert(static_cast<int32_t>(BitmapHeightWord(static_cast<uint8_t>(byte))));
  }
  EXPECT_EQ(widths, std::set<int32_t>(BitmapWidths().begin(), BitmapWidths().end()));
  EXPECT_EQ(heights, std::set<int32_t>(BitmapHeights().begin(), BitmapHeights().end()));
}

TEST(ClientValuesTest, FilePathsNameEveryFixtureAMissingFileAndNull) {
  SetFixtureFolder(TESSERIN_FIXTURES);
  std::set<std::string> paths;
  bool null_path = false;
  for (int byte = 0; byte < 256; ++byte) {
    const auto* path = reinterpret_cast<const char*>(FilePathWord(static_cast<uint8_t>(byte)));
    if (path) {
      paths.insert(path);
    } else {
      null_path = true;
    }
  }
  EXPECT_TRUE(null_path);
  int missing = 0;
  for (const std::string& path : paths) {
    if (!path.empty() && !std::filesystem::exists(path)) ++missing;
  }
  EXPECT_EQ(missing, 1);
  for (const auto& entry : std::filesystem::directory_iterator(TESSERIN_FIXTURES)) {
    if (entry.path().extension() == ".pdf") {
      EXPECT_EQ(paths.count(entry.path().string()), 1u) << entry.path();
    }
  }
}

}  // namespace
