// tesserin-render as a user runs it: the sample to PNG files of the right
// size and colours, and one line and its exit code for each user error.
#include <png.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/non_file_paths.h"
#include "tests/support/pdf_fixture.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

// Both paths also appear word for word in the expected error lines below, so the program must
// print an input path exactly as it was given.
const std::string kSample = std::string(TESSERIN_SAMPLES) + "/sample.pdf";
const std::string kEncrypted = std::string(TESSERIN_FIXTURES) + "/encrypted.pdf";

using Outcome = ProgramOutcome;

// Runs tesserin-render with the arguments in the folder; its standard error
// goes to a terminal when asked, Ctrl-C comes at once when asked, and past
// the time limit it is killed.
Outcome RunRender(const std::vector<std::string>& arguments, const fs::path& folder,
                  bool error_to_terminal = false, bool interrupt = false,
                  std::chrono::seconds time_limit = std::chrono::seconds(60)) {
  // RunProgram takes argv[0] as the program's path, so the render binary comes first and the
  // test's arguments follow in their order.
  std::vector<std::string> argv = {TESSERIN_RENDER_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ProgramRun how;
  how.folder = folder;
  how.error_to_terminal = error_to_terminal;
  // Only SIGINT is sent, and RunProgram delivers it once the program's start-up has unblocked it,
  // so it stands for a Ctrl-C that arrives at once.
  if (interrupt) how.signals = {SIGINT};
  how.time_limit = time_limit;
  return RunProgram(argv, how);
}

// Pixels are packed three bytes each, row after row, with no padding; at(x, y) reads from byte (y
// * width + x) * 3, so in a 4-wide image (2, 1) starts at byte 18. There is no bounds check, so
// callers keep x and y inside the image.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// The format is set to RGB between the two reads so that libpng converts whatever the file holds
// to 8-bit RGB, and PNG_IMAGE_SIZE then gives width * height * 3 bytes. False if either read
// fails, with image possibly filled in part.
bool ReadPng(const fs::path& path, Image* image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  image->width = png.width;
  image->height = png.height;
  image->rgb.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 asks for packed rows, matching the layout that Image::at assumes.
  return png_image_finish_read(&png, nullptr, image->rgb.data(), 0, nullptr) != 0;
}

::testing::AssertionResult ColourNear(const Image& image, int x, int y, int r, int g, int b) {
  const uint8_t* p = image.at(x, y);
  // Each channel may be up to 2 away from the target, so 253, 1, 0 still counts as 255, 0, 0.
  if (std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(p[0])
                                       << ", " << int(p[1]) << ", " << int(p[2]);
}

class TesserinRenderTest : public ::testing::Test {
 protected:
  // folder_ is initialised from temp_folder_, so temp_folder_ must stay declared first.
  TempFolder temp_folder_{"tesserin-render"};
  fs::path folder_{temp_folder_.path()};
};

TEST_F(TesserinRenderTest, SampleBecomesAPngOfItsSizeAndColours) {
  Outcome run = RunRender({kSample}, folder_);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  Image image;
  ASSERT_TRUE(ReadPng(folder_ / "sample.png", &image));
  // US Letter, 8.5 x 11 inches, at 150 dots per inch.
  ASSERT_EQ(image.width, 1275);
  ASSERT_EQ(image.height, 1650);
  EXPECT_TRUE(ColourNear(image, 20, 20, 255, 255, 255));      // background
  EXPECT_TRUE(ColourNear(image, 306, 494, 255, 0, 0));        // square
  EXPECT_TRUE(ColourNear(image, 637, 494, 0, 128, 0));        // disc
  EXPECT_TRUE(ColourNear(image, 969, 546, 0, 0, 255));        // triangle
  EXPECT_TRUE(ColourNear(image, 637, 1462, 255, 204, 0));     // band
  // A pixel counts as dark when its red byte is below 64; the box is 560 x 120 = 67,200 pixels, of
  // which more than 2,000 must be dark.
  int dark = 0;  // the lines of text above the shapes
  for (int y = 140; y < 260; ++y) {
    for (int x = 140; x < 700; ++x) dark += image.at(x, y)[0] < 64;
  }
  EXPECT_GT(dark, 2000);
}

struct ExpectedFile {
  std::string name;
  int width, height;
};

// A range, even one of a single page, inserts -N before the output's extension, while a single
// page number keeps the name as given ("two"). The rotated page swaps its sides: 792 x 612 is 11 x
// 8.5 inches at 72 dpi, and 110 x 85 is the same at 10 dpi.
TEST_F(TesserinRenderTest, RangesWriteOneNumberedFilePerPage) {
  // The second page is turned on its side (Rotate 90).
  struct Case {
    std::vector<std::string> arguments;
    std::vector<ExpectedFile> files;
  } cases[] = {
      {{"--pages", "all", "-o", "page.png", kSample},
       {{"page-1.png", 1275, 1650}, {"page-2.png", 1650, 1275}}},
      {{"--pages=2-2", "--dpi", "72", "--output", "sub.png", kSample}, {{"sub-2.png", 792, 612}}},
      {{"--pages", "2", "--dpi", "10", "-o", "two", kSample}, {{"two", 110, 85}}},
  };
  for (const Case& c : cases) {
    Outcome run = RunRender(c.arguments, folder_);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");  // no progress when standard error is no terminal
    for (const ExpectedFile& file : c.files) {
      Image image;
      ASSERT_TRUE(ReadPng(folder_ / file.name, &image)) << file.name;
      EXPECT_EQ(image.width, file.width) << file.name;
      EXPECT_EQ(image.height, file.height) << file.name;
      // Removing each expected file lets is_empty show that nothing else was written, and leaves
      // the folder empty for the next case.
      fs::remove(folder_ / file.name);
    }
    EXPECT_TRUE(fs::is_empty(folder_));
  }
}

TEST_F(TesserinRenderTest, ProgressGoesToATerminalOnly) {
  // Without -o the output name comes from the input's, so sample.pdf with a range gives
  // sample-1.png and sample-2.png.
  Outcome run = RunRender({"--pages", "1-2", kSample}, folder_, /*error_to_terminal=*/true);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("page 1 (1 of 2)"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("page 2 (2 of 2)"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(folder_ / "sample-1.png"));
  EXPECT_TRUE(fs::exists(folder_ / "sample-2.png"));
}

struct ErrorCase {
  std::vector<std::string> arguments;
  std::string line;
  int exit_code;
};

// Exit codes in the table: 1 when the input cannot be loaded, 2 when the output cannot be written,
// 3 for a page out of range, 4 for a page too large, 64 for wrong usage. For 10000 dpi, 8.5 x 11
// inches give 85000 x 110000 pixels.
TEST_F(TesserinRenderTest, UserErrorsGiveOneLineAndTheirExitCode) {
  TempFile text("plain text, not a PDF\n", ".pdf");
  const std::string p = "tesserin-render: ";
  const ErrorCase cases[] = {
      {{"/nonexistent/missing.pdf"}, p + "/nonexistent/missing.pdf: no such file\n", 1},
      {{text.path()}, p + text.path() + ": not a PDF file\n", 1},
      {{"--password", "wrong", kEncrypted}, p + kEncrypted + ": wrong password\n", 1},
      {{kEncrypted}, p + kEncrypted + ": the document needs a password (--password)\n", 1},
      {{"--pages", "3", kSample}, p + "page 3 is out of range: " + kSample + " has 2 pages\n", 3},
      {{"--pages", "0", kSample}, p + "page 0 is out of range: " + kSample + " has 2 pages\n", 3},
      {{"--pages", "1-5", kSample}, p + "page 5 is out of range: " + kSample + " has 2 pages\n", 3},
      {{"-o", "/nonexistent/out.png", kSample},
       p + "cannot write /nonexistent/out.png: No such file or directory\n", 2},
      {{"-o", "/dev/full", kSample}, p + "cannot write /dev/full: No space left on device\n", 2},
      {{"--dpi", "10000", kSample},
       p + "page 1 is too large to render at 10000 dpi (85000 x 110000 pixels)\n", 4},
      {{}, p + "no input file given (see --help)\n", 64},
      {{kSample, kSample}, p + "one input file only, not also '" + kSample + "' (see --help)\n", 64},
      {{"--dpi", "0", kSample}, p + "--dpi takes a whole number above 0, not '0' (see --help)\n", 64},
      {{"--pages", "2-1", kSample},
       p + "--pages takes N, N-M or all, pages counted from 1, not '2-1' (see --help)\n", 64},
      {{"--pages", "first", kSample},
       p + "--pages takes N, N-M or all, pages counted from 1, not 'first' (see --help)\n", 64},
      {{"--colour", kSample}, p + "unknown option '--colour' (see --help)\n", 64},
      {{kSample, "--dpi"}, p + "option '--dpi' needs a value (see --help)\n", 64},
  };
  for (const ErrorCase& c : cases) {
    Outcome run = RunRender(c.arguments, folder_);
    EXPECT_EQ(run.err, c.line);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.line;
    EXPECT_EQ(run.out, "") << c.line;
  }
  // No error case may leave a file behind, the write failures included.
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(TesserinRenderTest, InputsThatAreNotRegularFilesAreRefusedAtOnce) {
  // Neither the load nor the look for its reason may wait for a writer of
  // the FIFO; one that did would be killed at the time limit.
  NonFilePaths paths;
  for (const NonFilePath& path : paths.all()) {
    // A limit of 10 s instead of 60 keeps a program blocked on a FIFO from holding up the suite
    // for long.
    Outcome run = RunRender({path.path}, folder_, false, false, std::chrono::seconds(10));
    EXPECT_EQ(run.err, "tesserin-render: " + path.path + ": not a regular file\n") << path.kind;
    EXPECT_EQ(run.exit_code, 1) << path.kind;
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(TesserinRenderTest, EncryptedDocumentRendersWithItsPassword) {
  Outcome run = RunRender({"--password", "secret", "-o", "secret.png", kEncrypted}, folder_);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  Image image;
  ASSERT_TRUE(ReadPng(folder_ / "secret.png", &image));
  // 200 x 150 / 72 = 416.67 gives 417, and 100 x 150 / 72 = 208.33 gives 208.
  EXPECT_EQ(image.width, 417);  // 200 x 100 points at 150 dpi, rounded
  EXPECT_EQ(image.height, 208);
}

TEST_F(TesserinRenderTest, HelpGoesToStandardOutput) {
  Outcome run = RunRender({"--help"}, folder_);
  EXPECT_EQ(run.exit_code, 0);
  // rfind from position 0 can only match at the start, so this checks that the usage line begins
  // the output.
  EXPECT_EQ(run.out.rfind("Usage: tesserin-render [options] INPUT.pdf\n", 0), 0u) << run.out;
  for (const char* option : {"-o, --output OUTPUT", "--pages PAGES", "--dpi N", "--password PW"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(run.err, "");
}

TEST_F(TesserinRenderTest, CtrlCStopsBeforeTheNextPage) {
  Outcome run = RunRender({"--pages", "all", kSample}, folder_, false, /*interrupt=*/true);
  // 130 is 128 plus SIGINT's number 2, the exit status a shell reports for a program ended by
  // Ctrl-C.
  EXPECT_EQ(run.exit_code, 130);
  EXPECT_EQ(run.err, "tesserin-render: interrupted\n");
}

}  // namespace
