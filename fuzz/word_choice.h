// From a word byte of the input to the argument word sent: handle words from
// the ledger or made up, every other word from the client's fixed values.
#ifndef TESSERIN_FUZZ_WORD_CHOICE_H
#define TESSERIN_FUZZ_WORD_CHOICE_H

#include <cstdint>

#include "fuzz/command_script.h"
#include "fuzz/handle_ledger.h"

struct WordContext {
  const HandleLedger& ledger;
  // Every handle word a live handle of its kind (or null when there is none),
  // for runs against a service that does not survive misused handles.
  bool live_handles_only;
  // The address that FPDFBitmap_GetBuffer gave last, 0 before the first.
  ArgumentWord last_buffer;
};

// A handle word's byte is (source << 5 | index). Sources 0 to 3: a live
// handle of the kind (the whole byte picks which); 4: a closed one of the
// kind; 5: a live one of another kind; 6: a closed one of any kind; 7: a
// made-up value, the last pixel buffer's address, or an address inside a
// live handle of the kind. A source with nothing to draw from gives 0.
ArgumentWord ChooseWord(WordKind kind, uint8_t byte, const WordContext& context);

// The handle kind of a handle word; false for the other words.
bool HandleKindOf(WordKind kind, HandleKind* handle_kind);

#endif
