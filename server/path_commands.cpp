// Commands that build path objects and put them beneath a page's content.
// Coordinates are read through the client's float addresses just before
// the call; a null address fails the command without calling the library.
#include "pdf_additions/pdf_library.h"
#include "server/commands.h"
#include "server/message_words.h"
#include "server/result_slots.h"

namespace {

using PathPointCall = FPDF_BOOL (*)(FPDF_PAGEOBJECT, float, float);

void RunPathPoint(CommandMessage* message, PathPointCall call) {
  FPDF_PAGEOBJECT path = WordPointer<FPDF_PAGEOBJECT>(message, 0);
  float x = 0.0f;
  float y = 0.0f;
  if (!WordFloat(message, 1, &x) || !WordFloat(message, 2, &y)) {
    ReturnInteger(message, 0);
    return;
  }
  ReturnInteger(message, call(path, x, y));
}

}  // namespace

void RunCreateNewPath(CommandMessage* message) {
  float x = 0.0f;
  float y = 0.0f;
  if (!WordFloat(message, 0, &x) || !WordFloat(message, 1, &y)) {
    ReturnPointer(message, nullptr);
    return;
  }
  ReturnPointer(message, FPDFPageObj_CreateNewPath(x, y));
}

void RunPathMoveTo(CommandMessage* message) { RunPathPoint(message, FPDFPath_MoveTo); }

void RunPathLineTo(CommandMessage* message) { RunPathPoint(message, FPDFPath_LineTo); }

void RunPathClose(CommandMessage* message) {
  ReturnInteger(message, FPDFPath_Close(WordPointer<FPDF_PAGEOBJECT>(message, 0)));
}

void RunPathSetFillColor(CommandMessage* message) {
  ReturnInteger(message,
                FPDFPageObj_SetFillColor(WordPointer<FPDF_PAGEOBJECT>(message, 0),
                                         WordUnsigned(message, 1), WordUnsigned(message, 2),
                                         WordUnsigned(message, 3),
                                         WordUnsigned(message, 4)));
}

void RunPathSetDrawMode(CommandMessage* message) {
  ReturnInteger(message, FPDFPath_SetDrawMode(WordPointer<FPDF_PAGEOBJECT>(message, 0),
                                              WordInt(message, 1), WordInt(message, 2)));
}

void RunPrependObject(CommandMessage* message) {
  FPDFPage_PrependObject(WordPointer<FPDF_PAGE>(message, 0),
                         WordPointer<FPDF_PAGEOBJECT>(message, 1));
}
