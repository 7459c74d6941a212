// Commands that build path objects and put them beneath a page's content.
// Coordinates are read through the client's float addresses just before
// the call; a null address, or a path word that is not a live path, fails
// the command without calling the library.
#include "pdf_additions/pdf_library.h"
#include "server/commands.h"
#include "server/handle_words.h"
#include "server/live_handles.h"
#include "server/message_words.h"
#include "server/result_slots.h"

namespace {

using PathPointCall = FPDF_BOOL (*)(FPDF_PAGEOBJECT, float, float);

void RunPathPoint(CommandMessage* message, PathPointCall call) {
  FPDF_PAGEOBJECT path = WordPageObject(message, 0);
  float x = 0.0f;
  float y = 0.0f;
  if (!path || !WordFloat(message, 1, &x) || !WordFloat(message, 2, &y)) {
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
  FPDF_PAGEOBJECT path = FPDFPageObj_CreateNewPath(x, y);
  if (path) RecordPageObject(path);
  ReturnPointer(message, path);
}

void RunPathMoveTo(CommandMessage* message) { RunPathPoint(message, FPDFPath_MoveTo); }

void RunPathLineTo(CommandMessage* message) { RunPathPoint(message, FPDFPath_LineTo); }

void RunPathClose(CommandMessage* message) {
  FPDF_PAGEOBJECT path = WordPageObject(message, 0);
  ReturnInteger(message, path ? FPDFPath_Close(path) : 0);
}

void RunPathSetFillColor(CommandMessage* message) {
  FPDF_PAGEOBJECT path = WordPageObject(message, 0);
  ReturnInteger(message, path ? FPDFPageObj_SetFillColor(path, WordUnsigned(message, 1),
                                                         WordUnsigned(message, 2),
                                                         WordUnsigned(message, 3),
                                                         WordUnsigned(message, 4))
                              : 0);
}

void RunPathSetDrawMode(CommandMessage* message) {
  FPDF_PAGEOBJECT path = WordPageObject(message, 0);
  ReturnInteger(message,
                path ? FPDFPath_SetDrawMode(path, WordInt(message, 1), WordInt(message, 2)) : 0);
}

void RunPrependObject(CommandMessage* message) {
  FPDF_PAGEOBJECT object = WordPointer<FPDF_PAGEOBJECT>(message, 1);
  // An object that a page took already, or that is dead, is not the
  // client's to give: nothing changes, as for a null object.
  if (!IsFreePageObject(object)) return;
  // Any other page word destroys the object, as a null page does.
  FPDF_PAGE page = WordPage(message, 0);
  FPDFPage_PrependObject(page, object);
  // The library's page test may have refused it; a taken object is first.
  if (page && FPDFPage_CountObjects(page) > 0 && FPDFPage_GetObject(page, 0) == object) {
    PlacePageObject(object, page);
  } else {
    ForgetPageObject(object);
  }
}
