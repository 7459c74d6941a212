// Commands that make, fill, read and destroy bitmaps and render pages into
// them. Pixels never travel in a message: clients read the buffer in place.
// A handle word that is not live of its kind is answered as a null one.
#include "pdf_additions/pdf_library.h"
#include "server/commands.h"
#include "server/handle_words.h"
#include "server/live_handles.h"
#include "server/message_words.h"
#include "server/result_slots.h"

void RunBitmapCreate(CommandMessage* message) {
  FPDF_BITMAP bitmap =
      FPDFBitmap_Create(WordInt(message, 0), WordInt(message, 1), WordInt(message, 2));
  if (bitmap) RecordBitmap(bitmap);
  ReturnPointer(message, bitmap);
}

void RunBitmapDestroy(CommandMessage* message) {
  FPDF_BITMAP bitmap = WordBitmap(message, 0);
  if (!bitmap) return;
  ForgetBitmap(bitmap);
  FPDFBitmap_Destroy(bitmap);
}

void RunBitmapGetBuffer(CommandMessage* message) {
  FPDF_BITMAP bitmap = WordBitmap(message, 0);
  ReturnPointer(message, bitmap ? FPDFBitmap_GetBuffer(bitmap) : nullptr);
}

void RunBitmapGetStride(CommandMessage* message) {
  FPDF_BITMAP bitmap = WordBitmap(message, 0);
  ReturnInteger(message, bitmap ? FPDFBitmap_GetStride(bitmap) : 0);
}

void RunBitmapFillRect(CommandMessage* message) {
  FPDF_BITMAP bitmap = WordBitmap(message, 0);
  if (!bitmap) return;
  FPDFBitmap_FillRect(bitmap, WordInt(message, 1), WordInt(message, 2), WordInt(message, 3),
                      WordInt(message, 4), WordUnsigned(message, 5));
}

void RunRenderPageBitmap(CommandMessage* message) {
  FPDF_BITMAP bitmap = WordBitmap(message, 0);
  FPDF_PAGE page = WordPage(message, 1);
  if (!bitmap || !page) return;
  FPDF_RenderPageBitmap(bitmap, page, WordInt(message, 2), WordInt(message, 3),
                        WordInt(message, 4), WordInt(message, 5), WordInt(message, 6),
                        WordInt(message, 7));
}

void RunRenderPageBitmapWithMatrix(CommandMessage* message) {
  FPDF_BITMAP bitmap = WordBitmap(message, 0);
  FPDF_PAGE page = WordPage(message, 1);
  const FS_MATRIX* matrix = WordPointer<const FS_MATRIX*>(message, 2);
  const FS_RECTF* clip = WordPointer<const FS_RECTF*>(message, 3);
  int flags = WordInt(message, 4);
  // The library would draw through a null matrix as if it were the identity.
  if (!bitmap || !page || !matrix) return;
  FPDF_RenderPageBitmapWithMatrix(bitmap, page, matrix, clip, flags);
}
