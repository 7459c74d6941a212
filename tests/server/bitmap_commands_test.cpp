// Bitmap and rendering commands through the real port, service task and
// library: sizes and null results, fills, both renders and their flags,
// pixels equal to direct library calls, and a buffer that cannot be had.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/bitmap_pixels.h"
#include "tests/support/library_fixture.h"
#include "tests/support/loaded_page.h"
#include "tests/support/pdf_fixture.h"
#include "tests/support/service_fixture.h"
#include "tools/remote_handles.h"
#include "tools/remote_library.h"
#include "tools/service_task.h"

namespace {

using Pixel = std::array<uint8_t, 4>;
// Pixels are compared in buffer byte order, blue, green, red, alpha, while colours are given as
// 0xAARRGGBB, so a fill with 0xFFFF0000 stores kRed.
constexpr Pixel kZero{0, 0, 0, 0};
constexpr Pixel kRed{0, 0, 0xFF, 0xFF};

// The pages' size.
const char kMediaBox[] = "/MediaBox [0 0 100 50]";
// A page 100 x 50 with a red block on its lower-left corner and a blue one
// on its upper-left corner.
const char kCornersPage[] = "1 0 0 rg 0 0 20 10 re f 0 0 1 rg 0 40 20 10 re f";
// Fills the whole 100 x 50 media box red.
const char kRedPage[] = "1 0 0 rg 0 0 100 50 re f";

// A bitmap made through the port, with its buffer and stride.
struct Bitmap {
  // The members are initialised in declaration order, so the handle exists before its buffer and
  // stride are asked for. Alpha 0 gives a bitmap without an alpha channel.
  Bitmap(RemoteLibrary& remote, int width, int height, int alpha = 0)
      : handle(remote, remote.BitmapCreate(width, height, alpha)),
        buffer(remote.BitmapGetBuffer(handle.get())),
        stride(remote.BitmapGetStride(handle.get())),
        height(height) {}
  Pixel at(int x, int y) const { return PixelAt(buffer, stride, x, y); }
  std::vector<uint8_t> bytes() const { return CopyPixels(buffer, stride, height); }
  // Compares the pixels against a zero vector of the same length.
  bool all_zero() const { return bytes() == std::vector<uint8_t>(bytes().size(), 0); }

  RemoteBitmap handle;
  void* buffer;
  int stride;
  int height;
};

class BitmapCommandsTest : public ServiceFixture {
 protected:
  RemoteLibrary& remote() { return *library_; }
};

// Each refused size still writes the result: the result address stays set and the slot it points
// at holds null. For example, 16384 x 16385 at four bytes a pixel is 1,073,807,360 bytes, just
// over 1 GiB.
TEST_F(BitmapCommandsTest, RefusedSizesLeaveNullInThePointerSlot) {
  const int sizes[][2] = {{0, 1},         {1, 0},         {-1, 1},
                          {67108864, 1},  {16384, 16385}, {1, 268435457}};
  for (const auto& size : sizes) {
    CommandMessage create = Call("FPDFBitmap_Create", {Word(size[0]), Word(size[1]), 0});
    ASSERT_NE(ResultAddress(create), nullptr) << size[0] << " x " << size[1];
    EXPECT_EQ(ResultPointer(create), nullptr) << size[0] << " x " << size[1];
  }
}

TEST_F(BitmapCommandsTest, NewBitmapIsZeroWithFourBytesAPixel) {
  // Two pixels wide and three high without alpha: the stride is 2 times 4, 8 bytes, and the buffer
  // holds 8 times 3, 24, zero bytes.
  CommandMessage create = Call("FPDFBitmap_Create", {2, 3, 0});
  const void* handle = ResultPointer(create);
  ASSERT_NE(handle, nullptr);
  const void* buffer = ResultPointer(Call("FPDFBitmap_GetBuffer", {Word(handle)}));
  // The pointer slot now holds the buffer: the handle had to be copied out.
  EXPECT_EQ(ResultPointer(create), buffer);
  EXPECT_EQ(ResultInteger(Call("FPDFBitmap_GetStride", {Word(handle)})), 8);
  EXPECT_EQ(CopyPixels(buffer, 8, 3), std::vector<uint8_t>(24, 0));
  Call("FPDFBitmap_Destroy", {Word(handle)});
}

struct AlphaCase {
  ArgumentWord alpha_flag;
  uint32_t colour;
  Pixel result;
};

// Any non-zero flag, 1, -1 or 2, gives an alpha channel. Without one, a fill is stored with alpha
// 0xFF whatever the colour's alpha; with one, the colour's alpha is kept, and alpha 0 leaves the
// pixel at zero.
TEST_F(BitmapCommandsTest, FillFollowsTheAlphaChannel) {
  const AlphaCase cases[] = {
      {0, 0x00FF0000, kRed},                       // no channel: always opaque
      {0, 0x80FF0000, kRed},
      {1, 0x80FF0000, {0x00, 0x00, 0xFF, 0x80}},   // a channel keeps alpha
      {Word(-1), 0x80FF0000, {0x00, 0x00, 0xFF, 0x80}},
      {2, 0x00FF0000, kZero},                      // alpha 0 changes nothing
      {1, 0xFF123456, {0x56, 0x34, 0x12, 0xFF}},
  };
  for (const AlphaCase& c : cases) {
    CommandMessage create = Call("FPDFBitmap_Create", {4, 2, c.alpha_flag});
    // The handle is taken from the result slot before the next call reuses that slot.
    RemoteBitmap bitmap(remote(), static_cast<FPDF_BITMAP>(const_cast<void*>(ResultPointer(create))));
    const void* buffer = remote().BitmapGetBuffer(bitmap.get());
    remote().BitmapFillRect(bitmap.get(), 0, 0, 4, 2, c.colour);
    // The stride of four pixels is 16 bytes; pixel (3, 1) is the bitmap's last.
    EXPECT_EQ(PixelAt(buffer, 16, 3, 1), c.result) << std::hex << c.colour;
  }
}

TEST_F(BitmapCommandsTest, CompositesAHalfTransparentColourOverThePixel) {
  Bitmap bitmap(remote(), 1, 1, 1);
  remote().BitmapFillRect(bitmap.handle.get(), 0, 0, 1, 1, 0xFF0000FF);  // opaque blue
  // Half red over opaque blue: blue keeps about 0xFF times 127/255, 0x7F, and red gets about 0x80;
  // the tolerance of 1 allows for rounding, and alpha stays 0xFF.
  remote().BitmapFillRect(bitmap.handle.get(), 0, 0, 1, 1, 0x80FF0000);  // half red
  const Pixel mixed = bitmap.at(0, 0);
  EXPECT_NEAR(mixed[0], 0x7F, 1);
  EXPECT_EQ(mixed[1], 0);
  EXPECT_NEAR(mixed[2], 0x80, 1);
  EXPECT_EQ(mixed[3], 0xFF);
}

struct FillCase {
  int left, top, width, height;
  // A range whose last index is below its first covers no pixel.
  int first_column, last_column, first_row, last_row;  // none when last < first
};

TEST_F(BitmapCommandsTest, FillCoversTheRectangleCutToTheBitmap) {
  // Traced: left -5 with width 10 covers columns -5 to 4, cut to 0 to 4; left 20 lies past the
  // eight columns and width 0 covers nothing; width -3 from 5 covers columns 2 to 4; height -2
  // from 3 covers rows 1 to 2; left 6, top -2, width 5, height 3 covers columns 6 to 10 and rows
  // -2 to 0, cut to 6 to 7 and row 0.
  const FillCase cases[] = {
      {-5, 0, 10, 4, 0, 4, 0, 3},  {20, 0, 3, 4, 0, -1, 0, -1}, {2, 0, 0, 4, 0, -1, 0, -1},
      {5, 0, -3, 4, 2, 4, 0, 3},   {0, 3, 8, -2, 0, 7, 1, 2},   {6, -2, 5, 3, 6, 7, 0, 0},
  };
  for (const FillCase& c : cases) {
    Bitmap bitmap(remote(), 8, 4);
    remote().BitmapFillRect(bitmap.handle.get(), c.left, c.top, c.width, c.height, 0xFFFF0000);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool inside = x >= c.first_column && x <= c.last_column && y >= c.first_row &&
                            y <= c.last_row;
        EXPECT_EQ(bitmap.at(x, y), inside ? kRed : kZero)
            << "fill " << c.left << ", " << c.top << ", " << c.width << ", " << c.height
            << " at (" << x << ", " << y << ")";
      }
    }
  }
}

// With a null bitmap the buffer is null and the stride 0, while the calls that give no result
// write nothing.
TEST_F(BitmapCommandsTest, NullBitmapsGiveZeroAndDrawNothing) {
  LoadedPage page(remote(), kMediaBox, kRedPage);
  const void* buffer = ResultPointer(Call("FPDFBitmap_GetBuffer", {0}));
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(ResultInteger(Call("FPDFBitmap_GetStride", {0})), 0);

  const FS_MATRIX upright{1, 0, 0, -1, 0, 50};
  const FS_RECTF clip{0, 0, 100, 50};
  const CommandMessage calls[] = {
      MakeCommand("FPDFBitmap_Destroy", {0}),
      MakeCommand("FPDFBitmap_FillRect", {0, 0, 0, 10, 10, Word(0xFFFFFFFFu)}),
      MakeCommand("FPDF_RenderPageBitmap", {0, Word(page.page.get()), 0, 0, 100, 50, 0, 0}),
      MakeCommand("FPDF_RenderPageBitmapWithMatrix",
                  {0, Word(page.page.get()), Word(&upright), Word(&clip), 0}),
  };
  for (CommandMessage message : calls) {
    int sentinel = 0;
    // Each call's result is pointed at a local int, so any redirect of cm_Result would show in the
    // check below.
    message.cm_Result = &sentinel;
    ASSERT_TRUE(client_->Call(&message));
    // Copied: the assertion binds a reference, and the packed field may be misaligned for one.
    const char* name = message.cm_Command;
    EXPECT_EQ(ResultAddress(message), &sentinel) << name;
  }
}

TEST_F(BitmapCommandsTest, RenderDrawsOnlyThePagesContent) {
  LoadedPage page(remote(), kMediaBox, kCornersPage);
  Bitmap bitmap(remote(), 100, 50);
  // Rotation 0 draws the page upright: the red block at page y 0 to 10 lands in the bottom rows 40
  // to 49, and the blue block at the top lands in rows 0 to 9, stored as 0xFF in the blue byte.
  remote().RenderPageBitmap(bitmap.handle.get(), page.page.get(), 0, 0, 100, 50, 0, 0);
  EXPECT_EQ(bitmap.at(5, 45), kRed);              // lower-left corner, upright
  EXPECT_EQ(bitmap.at(5, 5), (Pixel{0xFF, 0, 0, 0xFF}));
  // Rendering does not clear the bitmap, so pixels outside the page's blocks stay zero.
  EXPECT_EQ(bitmap.at(60, 25), kZero);            // not filled first: left as it was
}

TEST_F(BitmapCommandsTest, DisplayRectangleBeyondTheBitmapDrawsWhatFallsInside) {
  LoadedPage page(remote(), kMediaBox, kCornersPage);
  Bitmap whole(remote(), 200, 100);
  remote().RenderPageBitmap(whole.handle.get(), page.page.get(), 0, 0, 200, 100, 0, 0);
  Bitmap part(remote(), 60, 30);
  // The display rectangle is twice the page's size; the 60 x 30 bitmap gets exactly the top-left
  // corner of what the 200 x 100 one got, compared row by row over its 240-byte stride.
  remote().RenderPageBitmap(part.handle.get(), page.page.get(), 0, 0, 200, 100, 0, 0);
  for (int y = 0; y < 30; ++y) {
    ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(part.buffer) + y * part.stride,
                          static_cast<uint8_t*>(whole.buffer) + y * whole.stride, part.stride),
              0)
        << "row " << y;
  }
  for (const auto& size : {std::array<int, 2>{0, 50}, std::array<int, 2>{100, 0}}) {
    Bitmap empty(remote(), 100, 50);
    // A display rectangle of zero width or zero height draws nothing.
    remote().RenderPageBitmap(empty.handle.get(), page.page.get(), 0, 0, size[0], size[1], 0, 0);
    EXPECT_TRUE(empty.all_zero()) << size[0] << " x " << size[1];
  }
}

TEST_F(BitmapCommandsTest, MatrixRenderDrawsNothingWithoutClipOrMatrix) {
  LoadedPage page(remote(), kMediaBox, kRedPage);
  Bitmap bitmap(remote(), 100, 50);
  const FS_MATRIX upright{1, 0, 0, -1, 0, 50};
  const FS_RECTF clip{0, 0, 100, 50};
  remote().RenderPageBitmapWithMatrix(bitmap.handle.get(), page.page.get(), &upright, nullptr, 0);
  EXPECT_TRUE(bitmap.all_zero()) << "null clip";
  remote().RenderPageBitmapWithMatrix(bitmap.handle.get(), page.page.get(), nullptr, &clip, 0);
  EXPECT_TRUE(bitmap.all_zero()) << "null matrix";
  // A clip whose left exceeds its right and whose top exceeds its bottom covers nothing.
  const FS_RECTF reversed{100, 50, 0, 0};
  remote().RenderPageBitmapWithMatrix(bitmap.handle.get(), page.page.get(), &upright, &reversed, 0);
  EXPECT_TRUE(bitmap.all_zero()) << "reversed clip";
}

TEST_F(BitmapCommandsTest, IdentityMatrixDrawsThePageMirrored) {
  LoadedPage page(remote(), kMediaBox, kCornersPage);
  Bitmap bitmap(remote(), 100, 50);
  const FS_MATRIX identity{1, 0, 0, 1, 0, 0};
  const FS_RECTF clip{0, 0, 100, 50};
  // The identity keeps page y growing down the bitmap, so the red block at page y 0 to 10 fills
  // rows 0 to 9, columns 0 to 19, and the blue top block lands in rows 40 to 49.
  remote().RenderPageBitmapWithMatrix(bitmap.handle.get(), page.page.get(), &identity, &clip, 0);
  // The page's lower-left corner at the top-left pixel, its top at the bottom.
  EXPECT_EQ(bitmap.at(0, 0), kRed);
  EXPECT_EQ(bitmap.at(19, 9), kRed);
  EXPECT_EQ(bitmap.at(5, 45), (Pixel{0xFF, 0, 0, 0xFF}));
}

TEST_F(BitmapCommandsTest, FractionalClipDropsItsFractions) {
  LoadedPage page(remote(), kMediaBox, kRedPage);
  Bitmap bitmap(remote(), 120, 60);
  const FS_MATRIX twice{2, 0, 0, -2, 0, 100};
  // The doubled page, 200 x 100, overruns the 120 x 60 bitmap; the clip's right 99.9 and bottom
  // 49.5 drop their fractions to 99 and 49, so red covers columns 0 to 98 and rows 0 to 48.
  const FS_RECTF clip{0.0f, 0.0f, 99.9f, 49.5f};
  remote().RenderPageBitmapWithMatrix(bitmap.handle.get(), page.page.get(), &twice, &clip, 0);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 120; ++x) {
      ASSERT_EQ(bitmap.at(x, y), x <= 98 && y <= 48 ? kRed : kZero) << x << ", " << y;
    }
  }
}

TEST_F(BitmapCommandsTest, ReverseByteOrderFlagSwapsRedAndBlueOfThatRenderOnly) {
  LoadedPage page(remote(), kMediaBox, kRedPage);
  const FS_MATRIX upright{1, 0, 0, -1, 0, 50};
  const FS_RECTF clip{0, 0, 100, 50};
  for (int with_matrix = 0; with_matrix < 2; ++with_matrix) {
    Bitmap bitmap(remote(), 100, 50);
    // The flagged render comes first, so the unflagged one after it shows that the swap does not
    // carry over to the next render of the same bitmap.
    for (int flags : {0x10, 0}) {
      if (with_matrix) {
        remote().RenderPageBitmapWithMatrix(bitmap.handle.get(), page.page.get(), &upright, &clip,
                                            flags);
      } else {
        remote().RenderPageBitmap(bitmap.handle.get(), page.page.get(), 0, 0, 100, 50, 0, flags);
      }
      EXPECT_EQ(bitmap.at(50, 25), (flags ? Pixel{0xFF, 0, 0, 0xFF} : kRed)) << flags;
    }
    remote().RenderPageBitmap(bitmap.handle.get(), page.page.get(), 0, 0, 100, 50, 0, 0x10);
    remote().BitmapFillRect(bitmap.handle.get(), 0, 0, 100, 50, 0xFFFF0000);
    // Even after a reversed render, a fill still stores blue first, so red lands in byte 2.
    EXPECT_EQ(bitmap.at(50, 25), kRed) << "a fill stores blue first";
  }
}

TEST_F(BitmapCommandsTest, PageOutlivesTheBitmapItWasRenderedInto) {
  LoadedPage page(remote(), kMediaBox, kRedPage);
  {
    Bitmap bitmap(remote(), 100, 50);
    remote().RenderPageBitmap(bitmap.handle.get(), page.page.get(), 0, 0, 100, 50, 0, 0);
  }
  EXPECT_EQ(remote().GetPageWidth(page.page.get()), 100.0);
  Bitmap again(remote(), 100, 50);
  remote().RenderPageBitmap(again.handle.get(), page.page.get(), 0, 0, 100, 50, 0, 0);
  EXPECT_EQ(again.at(50, 25), kRed);
  // Closing the page leaves what it drew in the bitmap.
  page.page.reset();
  EXPECT_EQ(again.at(50, 25), kRed);
}

struct RenderCase {
  const char* label;
  int width, height;  // of the bitmap
  bool with_matrix;
  // Used only when with_matrix is false; matrix and clip are used only when it is true.
  int left, top, size_x, size_y, rotation;  // FPDF_RenderPageBitmap
  FS_MATRIX matrix;                          // FPDF_RenderPageBitmapWithMatrix
  FS_RECTF clip;
  int flags;
};

TEST_F(BitmapCommandsTest, PortPixelsEqualDirectCallsByteForByte) {
  // The sample's first page is US Letter, 612 x 792 points.
  const float s = 0.5f, cosine = 0.8775826f, sine = 0.4794255f;  // a turn of half a radian
  const RenderCase cases[] = {
      {"rotation 1, reversed bytes", 396, 306, false, 0, 0, 396, 306, 1, {}, {},
       FPDF_REVERSE_BYTE_ORDER | FPDF_ANNOT},
      {"rotation 2, partly outside", 300, 380, false, -50, 20, 306, 396, 2, {}, {}, 0},
      {"rotation 3, stretched", 400, 400, false, 10, 10, 380, 200, 3, {}, {}, FPDF_ANNOT},
      {"turned matrix and clip", 500, 500, true, 0, 0, 0, 0, 0,
       {s * cosine, s * sine, s * sine, -s * cosine, 20, 350}, {10.5f, 5.25f, 480.7f, 470.9f},
       FPDF_REVERSE_BYTE_ORDER},
      {"upright matrix", 306, 396, true, 0, 0, 0, 0, 0, {s, 0, 0, -s, 0, 396}, {0, 0, 306, 396},
       0},
  };
  // The sample's path is built from the TESSERIN_SAMPLES directory.
  const std::string sample = std::string(TESSERIN_SAMPLES) + "/sample.pdf";
  RemoteDocument remote_document(remote(), remote().LoadDocument(sample.c_str()));
  RemotePage remote_page(remote(), remote().LoadPage(remote_document.get(), 0));
  ASSERT_TRUE(remote_page);
  // The service started the library; this task calls it while the service
  // waits for messages.
  ScopedDocument direct_document(FPDF_LoadDocument(sample.c_str(), nullptr));
  ScopedPage direct_page(FPDF_LoadPage(direct_document.get(), 0));
  ASSERT_TRUE(direct_page);

  for (const RenderCase& c : cases) {
    Bitmap through_port(remote(), c.width, c.height);
    // Both bitmaps start white, so background pixels the render leaves alone compare equal too.
    remote().BitmapFillRect(through_port.handle.get(), 0, 0, c.width, c.height, 0xFFFFFFFF);
    ScopedBitmap direct(FPDFBitmap_Create(c.width, c.height, 0));
    FPDFBitmap_FillRect(direct.get(), 0, 0, c.width, c.height, 0xFFFFFFFF);
    if (c.with_matrix) {
      remote().RenderPageBitmapWithMatrix(through_port.handle.get(), remote_page.get(), &c.matrix,
                                          &c.clip, c.flags);
      FPDF_RenderPageBitmapWithMatrix(direct.get(), direct_page.get(), &c.matrix, &c.clip,
                                      c.flags);
    } else {
      remote().RenderPageBitmap(through_port.handle.get(), remote_page.get(), c.left, c.top,
                                c.size_x, c.size_y, c.rotation, c.flags);
      FPDF_RenderPageBitmap(direct.get(), direct_page.get(), c.left, c.top, c.size_x, c.size_y,
                            c.rotation, c.flags);
    }
    const std::vector<uint8_t> expected =
        CopyPixels(FPDFBitmap_GetBuffer(direct.get()), FPDFBitmap_GetStride(direct.get()), c.height);
    EXPECT_TRUE(SameBytes(through_port.bytes(), expected)) << c.label;
    // Not a blank page on both sides.
    EXPECT_NE(expected, std::vector<uint8_t>(expected.size(), 0xFF)) << c.label;
  }
}

// Address space in use by this process, in bytes.
size_t AddressSpaceInUse() {
  // The first field of /proc/self/statm is the program's total size in pages, multiplied here by
  // the page size; a missing or unreadable file gives 0.
  unsigned long pages = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
  std::fclose(statm);
  return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// In a child process: bitmaps whose buffers the address-space limit
// forbids, then one that fits, then the stop. The exit code has a bit for
// each step that went wrong.
[[noreturn]] void CreateBeyondTheAddressSpaceLimit() {
  // One allocator arena and a fixed threshold for mapping blocks of their
  // own, so that a buffer needs new address space rather than a part of
  // one that the allocator holds already.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  int failures = 0;
  ServiceTask service;
  // Exit codes 64 and 65 mean setup failed; they lie above 15, the largest sum of the failure bits
  // 1, 2, 4 and 8.
  if (!service.Start()) std::_Exit(64);
  {
    CommandClient client;
    RemoteLibrary remote(client);
    // One bitmap is made and destroyed before the measurement, and malloc_trim hands freed memory
    // back, so the measured use already covers what creating a bitmap first sets up.
    remote.BitmapDestroy(remote.BitmapCreate(64, 64, 0));
    malloc_trim(0);
    // The soft limit is the current use plus 4u << 20, 4,194,304 bytes, and the hard limit stays
    // unlimited.
    const rlimit limit{AddressSpaceInUse() + (4u << 20), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(65);
    // 1 GiB, the most a bitmap may have, and 9 MB, below the 12,000,000
    // bytes under which the library is documented to end the task instead.
    if (remote.BitmapCreate(16384, 16384, 1) != nullptr) failures |= 1;
    // 1500 x 1500 at four bytes is 9,000,000 bytes, more than the 4 MiB left.
    if (remote.BitmapCreate(1500, 1500, 0) != nullptr) failures |= 2;
    FPDF_BITMAP small = remote.BitmapCreate(16, 16, 0);
    // A 16 x 16 bitmap needs 1024 bytes and still fits; its stride is 16 times 4, 64.
    if (!small || remote.BitmapGetStride(small) != 64) failures |= 4;
    remote.BitmapDestroy(small);
  }
  if (service.Stop() != 0) failures |= 8;
  // Exit code 0 means every step went as expected.
  std::_Exit(failures);
}

TEST(BitmapAllocationTest, BufferThatCannotBeHadGivesNullAndTheServiceGoesOn) {
  // The death test runs the body in a child process, so the address-space limit and the second
  // service never reach the test program itself.
  EXPECT_EXIT(CreateBeyondTheAddressSpaceLimit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
