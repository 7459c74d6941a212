// Reading handle parameters out of argument words: the handle when the word
// names a live one of that kind, else null, which every command answers as
// the library answers a null handle, without calling it.
#ifndef TESSERIN_SERVER_HANDLE_WORDS_H
#define TESSERIN_SERVER_HANDLE_WORDS_H

#include "pdf_additions/pdf_library.h"
#include "server/command_message.h"
#include "server/live_handles.h"
#include "server/message_words.h"

inline FPDF_DOCUMENT WordDocument(const CommandMessage* message, int k) {
  FPDF_DOCUMENT document = WordPointer<FPDF_DOCUMENT>(message, k);
  return IsLiveDocument(document) ? document : nullptr;
}

inline FPDF_PAGE WordPage(const CommandMessage* message, int k) {
  FPDF_PAGE page = WordPointer<FPDF_PAGE>(message, k);
  return IsLivePage(page) ? page : nullptr;
}

inline FPDF_BITMAP WordBitmap(const CommandMessage* message, int k) {
  FPDF_BITMAP bitmap = WordPointer<FPDF_BITMAP>(message, k);
  return IsLiveBitmap(bitmap) ? bitmap : nullptr;
}

// A path, free or on an open page.
inline FPDF_PAGEOBJECT WordPageObject(const CommandMessage* message, int k) {
  FPDF_PAGEOBJECT object = WordPointer<FPDF_PAGEOBJECT>(message, k);
  return IsLivePageObject(object) ? object : nullptr;
}

#endif
