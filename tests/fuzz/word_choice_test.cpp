// Handle words: which source each byte draws from, and the switch that keeps
// every handle word live. The committed seeds are written against these
// byte values.
#include "fuzz/word_choice.h"

#include <gtest/gtest.h>

namespace {

constexpr ArgumentWord kDocument = 0x1000;
constexpr ArgumentWord kClosedDocument = 0x1100;
constexpr ArgumentWord kPage = 0x2000;
constexpr ArgumentWord kPlacedPath = 0x4000;
constexpr ArgumentWord kFreePath = 0x4100;
constexpr ArgumentWord kBuffer = 0x9000;

class WordChoiceTest : public ::testing::Test {
 protected:
  WordChoiceTest() {
    ledger_.Made(HandleKind::kDocument, kClosedDocument);
    ledger_.Closed(HandleKind::kDocument, kClosedDocument);
    ledger_.Made(HandleKind::kDocument, kDocument);
    ledger_.Made(HandleKind::kPage, kPage, kDocument);
    ledger_.Made(HandleKind::kPath, kPlacedPath);
    ledger_.Prepended(kPage, kPlacedPath);
    ledger_.Made(HandleKind::kPath, kFreePath);
  }

  ArgumentWord Choose(WordKind kind, uint8_t byte, bool live_only = false) const {
    return ChooseWord(kind, byte, WordContext{ledger_, live_only, kBuffer});
  }

  HandleLedger ledger_;
};

TEST_F(WordChoiceTest, TheHighBitsOfAHandleByteChooseItsSource) {
  struct Case {
    WordKind kind;
    uint8_t byte;
    ArgumentWord word;
  };
  const Case cases[] = {
      {WordKind::kDocument, 0x00, kDocument},
      {WordKind::kDocument, 0x7F, kDocument},
      {WordKind::kDocument, 0x80, kClosedDocument},
      {WordKind::kPage, 0x80, 0},  // no page was closed
      {WordKind::kDocument, 0xA0, kPage},
      {WordKind::kDocument, 0xC0, kClosedDocument},
      {WordKind::kPath, 0x00, kPlacedPath},
      {WordKind::kPath, 0x01, kFreePath},
      {WordKind::kFreePath, 0x00, kFreePath},
      {WordKind::kFreePath, 0xA2, kPlacedPath},  // a path on a page is no free one
      {WordKind::kDocument, 0xE0, 0},            // the first made-up value is null
      {WordKind::kDocument, 0xE1, 1},
      {WordKind::kBitmap, 0xE0 | 28, kBuffer},
      {WordKind::kPage, 0xE0 | 30, kPage + 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{c.byte});
    EXPECT_EQ(Choose(c.kind, c.byte), c.word);
  }
}

TEST_F(WordChoiceTest, WithLiveHandlesOnlyEveryHandleByteGivesALiveHandleOfItsKind) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const auto b = static_cast<uint8_t>(byte);
    EXPECT_EQ(Choose(WordKind::kDocument, b, true), kDocument);
    EXPECT_EQ(Choose(WordKind::kPage, b, true), kPage);
    EXPECT_EQ(Choose(WordKind::kFreePath, b, true), kFreePath);
    EXPECT_EQ(Choose(WordKind::kBitmap, b, true), 0u);  // none was made
  }
}

}  // namespace
