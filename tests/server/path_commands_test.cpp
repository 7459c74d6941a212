// Path and page-object commands through the port with the real library.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/drawing.h"
#include "tests/support/pdf_fixture.h"
#include "tools/remote_handles.h"
#include "tests/support/service_fixture.h"

namespace {

// Path tests that build objects through library_ and check them by rendering or by direct library
// calls, which work because the service runs in this process.
class PathCommandsTest : public ServiceFixture {
 protected:
  // Puts the path on a page of its own, no content, and reads one pixel
  // well inside the rectangles that the tests draw.
  uint32_t DrawnOnAPage(FPDF_PAGEOBJECT path) {
    // A blank one-page document whose handles RemoteDocument and RemotePage hold for the length of
    // this call.
    TempFile file(MakeDocument({PageSpec{}}));
    RemoteDocument document(*library_, library_->LoadDocument(file.path()));
    RemotePage page(*library_, library_->LoadPage(document.get(), 0));
    library_->PrependObject(page.get(), path);
    // A 200 by 100 render puts pixel (100, 50) at its centre, inside kMiddle's 20..180 by 10..90.
    return RenderPage(*library_, page.get(), 200, 100).At(100, 50);
  }

  // Leaves 1 in the integer slot, so that a later 0 there is a fresh write.
  void SetIntegerSlotToOne() {
    // Closing a fresh path succeeds, so the integer slot holds 1.
    ASSERT_EQ(ResultInteger(Call("FPDFPath_Close", {Word(library_->CreateNewPath(0, 0))})), 1);
  }

};

constexpr Box kMiddle = {20, 10, 180, 90};

// Close leaves 1 in the integer slot; creating a path must write its own pointer slot at another
// address and leave that 1 in place.
TEST_F(PathCommandsTest, NewPathGoesToThePointerSlotOnly) {
  CommandMessage one = Call("FPDFPath_Close", {Word(library_->CreateNewPath(0, 0))});
  ASSERT_EQ(ResultInteger(one), 1);
  float x = 1.0f;
  float y = 2.0f;
  CommandMessage create = Call("FPDFPageObj_CreateNewPath", {Word(&x), Word(&y)});
  ASSERT_NE(ResultAddress(create), nullptr);
  EXPECT_NE(ResultAddress(create), ResultAddress(one));
  EXPECT_NE(ResultPointer(create), nullptr);
  EXPECT_EQ(ResultInteger(one), 1);
}

TEST_F(PathCommandsTest, NullPathsAndNullCoordinateAddressesFail) {
  FPDF_PAGEOBJECT path = library_->CreateNewPath(0, 0);
  float x = 5.0f;
  float y = 6.0f;
  struct Case {
    const char* name;
    std::initializer_list<ArgumentWord> words;
  } cases[] = {
      {"FPDFPath_MoveTo", {0, Word(&x), Word(&y)}},
      {"FPDFPath_LineTo", {0, Word(&x), Word(&y)}},
      {"FPDFPath_Close", {0}},
      {"FPDFPath_SetFillColor", {0, 1, 2, 3, 255}},
      {"FPDFPath_SetDrawMode", {0, 1, 0}},
      {"FPDFPath_MoveTo", {Word(path), 0, Word(&y)}},
      {"FPDFPath_LineTo", {Word(path), Word(&x), 0}},
  };
  for (const Case& c : cases) {
    // Reset to 1 each round, so reading 0 proves that the failing command wrote it.
    SetIntegerSlotToOne();
    CommandMessage message = Call(c.name, c.words);
    ASSERT_NE(ResultAddress(message), nullptr) << c.name;
    EXPECT_EQ(ResultInteger(message), 0) << c.name;
  }
  EXPECT_EQ(FPDFPath_CountSegments(path), 1);  // the null coordinates added nothing

  // Either coordinate address being null makes the create command put null in the pointer slot.
  for (auto words : {std::initializer_list<ArgumentWord>{0, Word(&y)}, {Word(&x), 0}}) {
    CommandMessage create = Call("FPDFPageObj_CreateNewPath", words);
    ASSERT_NE(ResultAddress(create), nullptr);
    EXPECT_EQ(ResultPointer(create), nullptr);
  }
}

// Both closes report success, and the segment count stays at the 1 from CreateNewPath, so closing
// added no segment.
TEST_F(PathCommandsTest, ClosingTwiceSucceedsTwice) {
  FPDF_PAGEOBJECT path = library_->CreateNewPath(0, 0);
  EXPECT_TRUE(library_->PathClose(path));
  EXPECT_TRUE(library_->PathClose(path));
  EXPECT_EQ(FPDFPath_CountSegments(path), 1);
}

// The colour goes white, then blue. Each out-of-range component, 256 or 0xFFFFFFFF in any of the
// four places, fails, and the centre still renders blue.
TEST_F(PathCommandsTest, FillColourOutOfRangeFailsAndKeepsTheColourBefore) {
  FPDF_PAGEOBJECT path = MakeRectangle(*library_, kMiddle, kGreen);
  EXPECT_TRUE(library_->PathSetFillColor(path, 255, 255, 255, 255));
  EXPECT_TRUE(library_->PathSetFillColor(path, 0, 0, 255, 255));
  for (unsigned bad : {256u, 0xFFFFFFFFu}) {
    for (int component = 0; component < 4; ++component) {
      unsigned rgba[4] = {0, 0, 255, 255};
      rgba[component] = bad;
      EXPECT_FALSE(library_->PathSetFillColor(path, rgba[0], rgba[1], rgba[2], rgba[3]))
          << "value " << bad << " in component " << component;
    }
  }
  EXPECT_EQ(DrawnOnAPage(path), kBlue);
}

// Modes 1 and 2 fill the rectangle red; 0, 3 and -1 leave the page white at the sampled pixel.
TEST_F(PathCommandsTest, OnlyFillModesOneAndTwoFill) {
  const struct {
    int mode;
    uint32_t drawn;
  } cases[] = {{1, kRed}, {2, kRed}, {3, kWhite}, {0, kWhite}, {-1, kWhite}};
  for (const auto& c : cases) {
    FPDF_PAGEOBJECT path = MakeRectangle(*library_, kMiddle, kRed, std::nullopt);
    EXPECT_TRUE(library_->PathSetDrawMode(path, c.mode, false)) << c.mode;
    EXPECT_EQ(DrawnOnAPage(path), c.drawn) << c.mode;
  }
}

// Mode 3 reads back as no fill, while stroke words 1 and 2 both read back as stroked and 0 does
// not.
TEST_F(PathCommandsTest, AnyNonZeroStrokeWordTurnsTheStrokeOn) {
  for (ArgumentWord stroke : {ArgumentWord{0}, ArgumentWord{1}, ArgumentWord{2}}) {
    FPDF_PAGEOBJECT path = library_->CreateNewPath(0, 0);
    CommandMessage message = Call("FPDFPath_SetDrawMode", {Word(path), 3, stroke});
    EXPECT_EQ(ResultInteger(message), 1);
    int fill_mode = -1;
    FPDF_BOOL stroked = -1;
    ASSERT_TRUE(FPDFPath_GetDrawMode(path, &fill_mode, &stroked));
    EXPECT_EQ(fill_mode, FPDF_FILLMODE_NONE);
    EXPECT_EQ(stroked != 0, stroke != 0) << stroke;
  }
}

TEST_F(PathCommandsTest, PrependLeavesTheResultPointerAndTheSlotsAlone) {
  TempFile file(MakeDocument({PageSpec{}}));
  RemoteDocument document(*library_, library_->LoadDocument(file.path()));
  RemotePage page(*library_, library_->LoadPage(document.get(), 0));
  CommandMessage width = Call("FPDF_GetPageWidth", {Word(page.get())});
  float x = 10.0f;
  float y = 10.0f;
  CommandMessage create = Call("FPDFPageObj_CreateNewPath", {Word(&x), Word(&y)});
  auto* path = ResultPointer(create);
  CommandMessage close = Call("FPDFPath_Close", {Word(path)});

  // The sentinel shows that prepend sets no result address, and the checks after the call show
  // that earlier slot values and the object order survive it.
  int sentinel = 0;
  CommandMessage prepend = MakeCommand("FPDFPage_PrependObject", {Word(page.get()), Word(path)});
  prepend.cm_Result = &sentinel;
  ASSERT_TRUE(client_->Call(&prepend));
  EXPECT_EQ(ResultAddress(prepend), &sentinel);
  EXPECT_EQ(ResultDouble(width), 200.0);
  EXPECT_EQ(ResultPointer(create), path);
  EXPECT_EQ(ResultInteger(close), 1);
  EXPECT_EQ(FPDFPage_GetObject(page.get(), 0), path);
}

}  // namespace
