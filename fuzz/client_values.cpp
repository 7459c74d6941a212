// The command fuzzer's fixed values. Tables are indexed by (byte % size);
// their order is part of the input format, so entries are only ever added at
// the end.
#include "fuzz/client_values.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "pdf_additions/pdf_library.h"
#include "tools/command_client.h"

namespace {

template <typename T, size_t N>
const T& Pick(const T (&table)[N], uint8_t byte) {
  return table[byte % N];
}

// Choice 0 is a null address; choice k the address of the table's entry k-1.
template <typename T, size_t N>
ArgumentWord AddressOrNull(T (&table)[N], uint8_t byte) {
  const size_t choice = byte % (N + 1);
  return choice == 0 ? 0 : Word(&table[choice - 1]);
}

constexpr ArgumentWord Int(int64_t value) { return static_cast<ArgumentWord>(value); }
// A word whose low half is the parameter and whose high half is not zero:
// the service must read only the low 32 bits.
constexpr ArgumentWord HighHalf(uint64_t value) { return static_cast<ArgumentWord>(value); }

constexpr ArgumentWord kEdgeIntegers[] = {
    Int(0), Int(1), Int(-1), Int(2), Int(3), Int(4), Int(5), Int(0x10), Int(0x11), Int(0x100),
    Int(0x101), Int(0x800), Int(255), Int(256), Int(-255), Int(-256), Int(1000), Int(-1000),
    Int(4096), Int(65535), Int(65536), Int(1000000), Int(67108863), Int(67108864),
    Int(134217727), Int(134217728), Int(268435456), Int(268435457), Int(0x3FFFFFFF),
    Int(0x40000000), Int(2147483600), Int(-2147483600), Int(0x7FFFFFFE), Int(0x7FFFFFFF),
    Int(INT32_MIN), Int(INT32_MIN + 1), Int(-2),
    // Colours 0xAARRGGBB as signed words.
    Int(static_cast<int32_t>(0xFF000000u)), Int(static_cast<int32_t>(0x80FF0000u)),
    Int(0x00FF0000), Int(0x7F00FF00), Int(0x12345678), Int(static_cast<int32_t>(0xDEADBEEFu)),
    HighHalf(0xFFFFFFFF00000000ull), HighHalf(0x0000000100000005ull),
    HighHalf(0xFFFFFFFF7FFFFFFFull)};

constexpr int32_t kBitmapWidths[] = {1,          2,         3,         8,         17,
                                     64,         100,       256,       0,         -1,
                                     -256,       INT32_MIN, 67108864,  134217727, 134217728,
                                     0x40000000, INT32_MAX};
constexpr int32_t kBitmapHeights[] = {1,        2,         3,         8,          17,
                                      64,       100,       256,       0,          -1,
                                      -256,     INT32_MIN, 268435457, 0x40000000, INT32_MAX};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

constexpr float kFloats[] = {0.0f,     -0.0f,    1.0f,     -1.0f,    0.5f,    10.0f,    50.0f,
                             99.9f,    100.0f,   150.0f,   200.0f,   -50.0f,  1000.5f,  1e6f,
                             -1e6f,    3e9f,     1e30f,    -1e30f,   FLT_MAX, -FLT_MAX, kInf,
                             -kInf,    kNaN,     FLT_MIN,  1e-45f,   1e-30f};

// 2^30, 2^31, and the scale that makes 256 units 2^31 pixels.
constexpr float k30 = 1073741824.0f, k31 = 2147483648.0f, k23 = 8388608.0f;

constexpr FS_MATRIX kMatrices[] = {
    {1, 0, 0, 1, 0, 0},         {1, 0, 0, -1, 0, 150},      {0.5f, 0, 0, 0.5f, 1, 2},
    {2, 0, 0, -2, 0, 300},      {0, 1, -1, 0, 150, 0},      {1, 0.5f, 0.3f, 1, 0, 0},
    {0, 0, 0, 0, 0, 0},         {1, 1, 1, 1, 0, 0},         {1e6f, 0, 0, -1e6f, 0, 1e8f},
    {1e30f, 0, 0, 1e30f, 0, 0}, {-1e30f, 0, 0, -1e30f, 0, 0}, {1e-30f, 0, 0, 1e-30f, 0, 0},
    {1, 0, 0, 1, -1e9f, 1e9f},  {kNaN, 0, 0, kNaN, 0, 0},   {kInf, 0, 0, -kInf, kInf, 0},
    // Page corners at the ends of the int range: of power-of-two-pages.pdf's
    // 256-unit page at -2^30 and 2^30 (2^31 apart, which no int holds), 64
    // inside them, at 0 and 2^31, at -2^31 and 2^31, and turned; of its
    // 0.5-unit page at -2^30 and 2^30, 64 inside them, and at -2^31 and
    // 2^31; of shapes.pdf's 200 x 150 page near -2^30 and 2^30.
    {k23, 0, 0, -k23, -k30, k30},
    {k23 - 0.5f, 0, 0, 0.5f - k23, 64 - k30, k30 - 64},
    {k23, 0, 0, -k23, 0, k31},
    {2 * k23, 0, 0, -2 * k23, -k31, k31},
    {0, k23, k23, 0, -k30, -k30},
    {4 * k30, 0, 0, -4 * k30, -k30, k30},
    {4 * k30 - 256, 0, 0, 256 - 4 * k30, 64 - k30, k30 - 64},
    {8 * k30, 0, 0, -8 * k30, -k31, k31},
    {10737418, 0, 0, -14316557, -k30, k30},
};

// Left, top, right, bottom.
constexpr FS_RECTF kClips[] = {
    {0, 0, 256, 256},         {0, 0, 99.9f, 49.5f},         {100, 100, 0, 0},
    {5, 5, 5, 5},             {-10, -10, 10, 10},           {0, 0, 1, 1},
    {-1e30f, -1e30f, 1e30f, 1e30f}, {0, 0, 3e9f, 3e9f},     {-3e9f, -3e9f, 3e9f, 3e9f},
    {kNaN, kNaN, kNaN, kNaN}, {-kInf, -kInf, kInf, kInf},   {2.1e9f, 2.1e9f, -2.1e9f, -2.1e9f},
    {-k30, -k30, k30, k30},   {-k31, -k31, k31, k31},       {0, 0, 64, 64},
    {64, 32, k30, k31},
};

// Written by the service through FPDFPage_GetMediaBox; read by nobody.
float g_float_outs[4];

// Blocks that no command returned, given as handles: all zero and all ones.
alignas(16) unsigned char g_zero_block[512];
alignas(16) unsigned char g_ones_block[512] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

const std::string& LongPassword() {
  static const std::string password(1024, 'x');
  return password;
}

// Owned for the process's life, like every other table here.
std::vector<std::string>& FilePaths() {
  static std::vector<std::string> paths;
  return paths;
}

}  // namespace

ArgumentWord IntegerWord(uint8_t byte) {
  if (byte < 0x80) return Int(static_cast<int32_t>(byte) - 16);
  return Pick(kEdgeIntegers, static_cast<uint8_t>(byte - 0x80));
}

std::span<const int32_t> BitmapWidths() { return kBitmapWidths; }
std::span<const int32_t> BitmapHeights() { return kBitmapHeights; }
ArgumentWord BitmapWidthWord(uint8_t byte) { return Int(Pick(kBitmapWidths, byte)); }
ArgumentWord BitmapHeightWord(uint8_t byte) { return Int(Pick(kBitmapHeights, byte)); }

void SetFixtureFolder(const std::string& folder) {
  FilePaths() = {folder + "/shapes.pdf", folder + "/shapes-compressed.pdf",
                 folder + "/shapes-linearized.pdf", folder + "/encrypted.pdf",
                 folder + "/missing.pdf", folder, folder + "/README.md", "",
                 folder + "/power-of-two-pages.pdf"};
}

ArgumentWord FilePathWord(uint8_t byte) {
  const std::vector<std::string>& paths = FilePaths();
  // Index 0 of the choices is null; the rest are the paths in their order.
  const size_t choice = byte % (paths.size() + 1);
  return choice == 0 ? 0 : Word(paths[choice - 1].c_str());
}

ArgumentWord PasswordWord(uint8_t byte) {
  static const char* const kPasswords[] = {nullptr, "",      "secret", "owner-secret",
                                           "Secret", "wrong", LongPassword().c_str()};
  return Word(Pick(kPasswords, byte));
}

ArgumentWord FloatWord(uint8_t byte) { return AddressOrNull(kFloats, byte); }

ArgumentWord FloatOutWord(uint8_t byte) { return AddressOrNull(g_float_outs, byte); }

ArgumentWord MatrixWord(uint8_t byte) { return AddressOrNull(kMatrices, byte); }

ArgumentWord ClipWord(uint8_t byte) { return AddressOrNull(kClips, byte); }

ArgumentWord MadeUpHandleWord(uint8_t byte) {
  const ArgumentWord kMadeUp[] = {
      0,                    Int(1),                Int(4),
      Int(0x10),            Int(0x1000),           Int(0x7FFFFFFF),
      HighHalf(0x80000000u), HighHalf(0xFFFFFFFFu), Int(-1),
      HighHalf(0xDEADBEEFu), Word(g_zero_block),   Word(g_ones_block),
      Word(&kFloats[2]),    Word(&kMatrices[0]),   Word(LongPassword().c_str())};
  return Pick(kMadeUp, byte);
}
