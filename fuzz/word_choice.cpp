// Word bytes to argument words.
#include "fuzz/word_choice.h"

#include "fuzz/client_values.h"

namespace {

// Made-up handle words past the fixed values of client_values.h.
constexpr unsigned kFirstBufferChoice = 28;
// In source 7, indexes 0 to 27 are made-up values, 28 and 29 the last buffer address, and 30 and
// 31 an address inside a live handle.
constexpr unsigned kFirstInsideChoice = 30;
// Far enough into any of the library's objects to land inside it.
constexpr ArgumentWord kInsideOffset = 8;

ArgumentWord HandleWord(WordKind word, HandleKind kind, uint8_t byte,
                        const WordContext& context) {
  const bool free_path = word == WordKind::kFreePath;
  // For example, byte 200 is source 6, index 8, so it picks entry 8 % count among the closed
  // handles of any kind.
  const unsigned source = byte >> 5;
  const unsigned index = byte & 0x1F;
  // Sources 0 to 3 are the bytes below 128, so half of all byte values give a live handle. For
  // these the whole byte, not the index, goes to Pick.
  if (context.live_handles_only || source <= 3) {
    return context.ledger.Pick(kind, free_path ? Draw::kFreePaths : Draw::kLive, byte);
  }
  switch (source) {
    case 4:
      return context.ledger.Pick(kind, Draw::kClosed, index);
    case 5:
      return context.ledger.Pick(kind, free_path ? Draw::kNotFreePaths : Draw::kOtherLive, index);
    case 6:
      return context.ledger.Pick(kind, Draw::kAnyClosed, index);
    default:
      break;
  }
  if (index < kFirstBufferChoice) return MadeUpHandleWord(static_cast<uint8_t>(index));
  if (index < kFirstInsideChoice) return context.last_buffer;
  const ArgumentWord live = context.ledger.Pick(kind, Draw::kLive, index);
  // The 0 check keeps the word null when no handle is live, instead of sending the bare offset.
  return live ? live + kInsideOffset : 0;
}

}  // namespace

// Both path word kinds draw from path handles; they differ only in the Draw that HandleWord uses.
bool HandleKindOf(WordKind kind, HandleKind* handle_kind) {
  switch (kind) {
    case WordKind::kDocument:
      *handle_kind = HandleKind::kDocument;
      return true;
    case WordKind::kPage:
      *handle_kind = HandleKind::kPage;
      return true;
    case WordKind::kBitmap:
      *handle_kind = HandleKind::kBitmap;
      return true;
    case WordKind::kPath:
    case WordKind::kFreePath:
      *handle_kind = HandleKind::kPath;
      return true;
    default:
      return false;
  }
}

ArgumentWord ChooseWord(WordKind kind, uint8_t byte, const WordContext& context) {
  HandleKind handle_kind;
  if (HandleKindOf(kind, &handle_kind)) return HandleWord(kind, handle_kind, byte, context);
  switch (kind) {
    case WordKind::kBitmapWidth:
      return BitmapWidthWord(byte);
    case WordKind::kBitmapHeight:
      return BitmapHeightWord(byte);
    case WordKind::kFilePath:
      return FilePathWord(byte);
    case WordKind::kPassword:
      return PasswordWord(byte);
    case WordKind::kFloat:
      return FloatWord(byte);
    case WordKind::kFloatOut:
      return FloatOutWord(byte);
    case WordKind::kMatrix:
      return MatrixWord(byte);
    case WordKind::kClip:
      return ClipWord(byte);
    // kInteger, and any kind not listed above, gets IntegerWord.
    default:
      return IntegerWord(byte);
  }
}
