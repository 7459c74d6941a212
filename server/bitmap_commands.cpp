// Commands that make, fill, read and destroy bitmaps and render pages into
// them. Pixels never travel in a message: clients read the buffer in place.
#include "pdf_additions/pdf_library.h"
#include "server/commands.h"
#include "server/message_words.h"
#include "server/result_slots.h"

void RunBitmapCreate(CommandMessage* message) {
  ReturnPointer(message, FPDFBitmap_Create(WordInt(message, 0), WordInt(message, 1),
                                           WordInt(message, 2)));
}

void RunBitmapDestroy(CommandMessage* message) {
  FPDFBitmap_Destroy(WordPointer<FPDF_BITMAP>(message, 0));
}

void RunBitmapGetBuffer(CommandMessage* message) {
  ReturnPointer(message, FPDFBitmap_GetBuffer(WordPointer<FPDF_BITMAP>(message, 0)));
}

void RunBitmapGetStride(CommandMessage* message) {
  ReturnInteger(message, FPDFBitmap_GetStride(WordPointer<FPDF_BITMAP>(message, 0)));
}

void RunBitmapFillRect(CommandMessage* message) {
  FPDFBitmap_FillRect(WordPointer<FPDF_BITMAP>(message, 0), WordInt(message, 1),
                      WordInt(message, 2), WordInt(message, 3), WordInt(message, 4),
                      WordUnsigned(message, 5));
}

void RunRenderPageBitmap(CommandMessage* message) {
  FPDF_RenderPageBitmap(WordPointer<FPDF_BITMAP>(message, 0),
                        WordPointer<FPDF_PAGE>(message, 1), WordInt(message, 2),
                        WordInt(message, 3), WordInt(message, 4), WordInt(message, 5),
                        WordInt(message, 6), WordInt(message, 7));
}

void RunRenderPageBitmapWithMatrix(CommandMessage* message) {
  FPDF_BITMAP bitmap = WordPointer<FPDF_BITMAP>(message, 0);
  FPDF_PAGE page = WordPointer<FPDF_PAGE>(message, 1);
  const FS_MATRIX* matrix = WordPointer<const FS_MATRIX*>(message, 2);
  const FS_RECTF* clip = WordPointer<const FS_RECTF*>(message, 3);
  int flags = WordInt(message, 4);
  // The library would draw through a null matrix as if it were the identity.
  if (!matrix) return;
  FPDF_RenderPageBitmapWithMatrix(bitmap, page, matrix, clip, flags);
}
