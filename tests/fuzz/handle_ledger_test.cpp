// The handle ledger: who owns whom, what a close ends, what is left to close
// and in which order. A mistake here makes the harness close a handle twice
// (a false crash of the service) or leave it open (the fuzzer's memory grows).
#include "fuzz/handle_ledger.h"

#include <gtest/gtest.h>

namespace {

// Made-up handle values; the ledger never dereferences them.
constexpr ArgumentWord kDocument = 0x1000;
constexpr ArgumentWord kPage = 0x2000;
constexpr ArgumentWord kOtherPage = 0x2100;
constexpr ArgumentWord kBitmap = 0x3000;
constexpr ArgumentWord kPath = 0x4000;
constexpr ArgumentWord kOtherPath = 0x4100;

using Kind = HandleKind;

// A document with two pages, a bitmap, a path on the first page and a free
// path.
HandleLedger FullLedger() {
  HandleLedger ledger;
  ledger.Made(Kind::kDocument, kDocument);
  ledger.Made(Kind::kPage, kPage, kDocument);
  ledger.Made(Kind::kPage, kOtherPage, kDocument);
  ledger.Made(Kind::kBitmap, kBitmap);
  ledger.Made(Kind::kPath, kPath);
  ledger.Prepended(kPage, kPath);
  ledger.Made(Kind::kPath, kOtherPath);
  return ledger;
}

std::vector<ArgumentWord> Handles(const std::vector<Closing>& closings) {
  std::vector<ArgumentWord> handles;
  for (const Closing& closing : closings) handles.push_back(closing.handle);
  return handles;
}

TEST(HandleLedgerTest, WhatIsLeftOpenClosesPagesFirstAndDocumentsLast) {
  HandleLedger ledger;
  // Made in the reverse of the safe order.
  ledger.Made(Kind::kDocument, kDocument);
  ledger.Made(Kind::kPath, kOtherPath);
  ledger.Made(Kind::kBitmap, kBitmap);
  ledger.Made(Kind::kPage, kPage, kDocument);
  const std::vector<Closing> closings = ledger.StillOpen();
  EXPECT_EQ(Handles(closings),
            (std::vector<ArgumentWord>{kPage, kBitmap, kOtherPath, kDocument}));
  EXPECT_EQ(closings[2].kind, Kind::kPath);
}

TEST(HandleLedgerTest, APathOnAPageIsClosedWithThePageNotBeforeIt) {
  HandleLedger ledger = FullLedger();
  EXPECT_EQ(Handles(ledger.StillOpen()),
            (std::vector<ArgumentWord>{kPage, kOtherPage, kBitmap, kOtherPath, kDocument}));
  ledger.Closed(Kind::kPage, kPage);
  EXPECT_FALSE(ledger.IsLive(Kind::kPath, kPath));
  EXPECT_TRUE(ledger.IsLive(Kind::kPath, kOtherPath));
  EXPECT_EQ(ledger.Pick(Kind::kPath, Draw::kClosed, 0), kPath);
}

TEST(HandleLedgerTest, ClosingADocumentFirstLeavesItsPagesAndTheirPathsLive) {
  HandleLedger ledger = FullLedger();
  ledger.Closed(Kind::kDocument, kDocument);
  // The service keeps the document until its last page closes, so the pages
  // are still to be used and closed; the document is drawn as a closed one.
  EXPECT_EQ(Handles(ledger.StillOpen()),
            (std::vector<ArgumentWord>{kPage, kOtherPage, kBitmap, kOtherPath}));
  EXPECT_EQ(ledger.Pick(Kind::kDocument, Draw::kClosed, 0), kDocument);
  EXPECT_TRUE(ledger.IsLive(Kind::kPath, kPath));
}

TEST(HandleLedgerTest, AFreePathOfferedToAnythingButALivePageIsGone) {
  struct Case {
    const char* what;
    ArgumentWord page;
    bool path_lives;
  };
  const Case cases[] = {
      {"a live page", kOtherPage, true}, {"null", 0, false},
      {"a closed page", kPage, false},   {"a bitmap", kBitmap, false},
      {"a made-up value", 0x77, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandleLedger ledger = FullLedger();
    ledger.Closed(Kind::kPage, kPage);
    ledger.Prepended(c.page, kOtherPath);
    EXPECT_EQ(ledger.IsLive(Kind::kPath, kOtherPath), c.path_lives);
    // Either way it is no longer a free path to be destroyed at the end.
    EXPECT_EQ(ledger.Pick(Kind::kPath, Draw::kFreePaths, 0), 0u);
  }
}

TEST(HandleLedgerTest, ACommandThatNamesNoLiveHandleOfItsKindChangesNothing) {
  HandleLedger ledger = FullLedger();
  const std::vector<Closing> before = ledger.StillOpen();
  ledger.Closed(Kind::kPage, kDocument);  // a document given as a page
  ledger.Closed(Kind::kBitmap, kPath);
  ledger.Closed(Kind::kDocument, 0x5555);
  ledger.Prepended(kOtherPage, kPath);  // already on a page
  ledger.Prepended(0, kBitmap);         // no path
  EXPECT_EQ(Handles(ledger.StillOpen()), Handles(before));
  EXPECT_TRUE(ledger.IsLive(Kind::kPath, kPath));
}

TEST(HandleLedgerTest, AnAddressMadeAgainIsNoLongerClosed) {
  HandleLedger ledger;
  ledger.Made(Kind::kDocument, kDocument);
  ledger.Closed(Kind::kDocument, kDocument);
  ASSERT_EQ(ledger.Pick(Kind::kDocument, Draw::kClosed, 0), kDocument);
  // The allocator gave the document's memory to a bitmap.
  ledger.Made(Kind::kBitmap, kDocument);
  EXPECT_EQ(ledger.Pick(Kind::kDocument, Draw::kClosed, 0), 0u);
  EXPECT_EQ(ledger.Pick(Kind::kDocument, Draw::kAnyClosed, 0), 0u);
  EXPECT_EQ(Handles(ledger.StillOpen()), (std::vector<ArgumentWord>{kDocument}));
  EXPECT_EQ(ledger.StillOpen()[0].kind, Kind::kBitmap);
}

TEST(HandleLedgerTest, EachDrawTakesOnlyItsHandles) {
  HandleLedger ledger = FullLedger();
  ledger.Made(Kind::kBitmap, 0x3100);
  ledger.Closed(Kind::kBitmap, 0x3100);
  struct Case {
    Kind kind;
    Draw draw;
    std::vector<ArgumentWord> handles;  // in the order index 0, 1, ...
  };
  const Case cases[] = {
      {Kind::kPage, Draw::kLive, {kPage, kOtherPage}},
      {Kind::kPath, Draw::kLive, {kPath, kOtherPath}},
      {Kind::kPath, Draw::kFreePaths, {kOtherPath}},
      {Kind::kPath, Draw::kNotFreePaths, {kDocument, kPage, kOtherPage, kBitmap, kPath}},
      {Kind::kBitmap, Draw::kOtherLive, {kDocument, kPage, kOtherPage, kPath, kOtherPath}},
      {Kind::kBitmap, Draw::kClosed, {0x3100}},
      {Kind::kPage, Draw::kAnyClosed, {0x3100}},
      {Kind::kPage, Draw::kClosed, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.draw));
    const size_t count = c.handles.size();
    for (unsigned index = 0; index < 2 * count + 1; ++index) {
      EXPECT_EQ(ledger.Pick(c.kind, c.draw, index), count ? c.handles[index % count] : 0u);
    }
  }
}

}  // namespace
