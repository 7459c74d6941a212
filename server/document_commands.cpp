// Commands that open and close documents and pages and read their sizes.
// A handle word that is not live of its kind is answered as a null one,
// without a call into the library.
#include <filesystem>
#include <system_error>

#include "pdf_additions/pdf_library.h"
#include "server/commands.h"
#include "server/handle_words.h"
#include "server/live_handles.h"
#include "server/message_words.h"
#include "server/result_slots.h"

namespace {

// The library's open of a FIFO waits for a writer, holding up every client,
// and it reads memory that it never wrote before it fails on a folder; so
// only a regular file, links followed, reaches it. A name swapped for
// something else between this look and the open is not guarded against.
bool IsRegularFile(const char* path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

void RunLoadDocument(CommandMessage* message) {
  const char* path = WordPointer<const char*>(message, 0);
  // Not every C library survives opening a null name.
  if (!path || !IsRegularFile(path)) {
    ReturnPointer(message, nullptr);
    return;
  }
  FPDF_DOCUMENT document = FPDF_LoadDocument(path, WordPointer<const char*>(message, 1));
  if (document) RecordDocument(document);
  ReturnPointer(message, document);
}

void RunCloseDocument(CommandMessage* message) {
  FPDF_DOCUMENT document = WordDocument(message, 0);
  if (!document) return;
  // A document with open pages is closed after the last of them, which
  // read its objects until then.
  if (ForgetDocument(document)) FPDF_CloseDocument(document);
}

void RunGetPageCount(CommandMessage* message) {
  FPDF_DOCUMENT document = WordDocument(message, 0);
  ReturnInteger(message, document ? FPDF_GetPageCount(document) : 0);
}

void RunGetPageWidth(CommandMessage* message) {
  FPDF_PAGE page = WordPage(message, 0);
  ReturnDouble(message, page ? FPDF_GetPageWidth(page) : 0.0);
}

void RunGetPageHeight(CommandMessage* message) {
  FPDF_PAGE page = WordPage(message, 0);
  ReturnDouble(message, page ? FPDF_GetPageHeight(page) : 0.0);
}

void RunLoadPage(CommandMessage* message) {
  FPDF_DOCUMENT document = WordDocument(message, 0);
  FPDF_PAGE page = document ? FPDF_LoadPage(document, WordInt(message, 1)) : nullptr;
  if (page) RecordPage(page, document);
  ReturnPointer(message, page);
}

void RunClosePage(CommandMessage* message) {
  FPDF_PAGE page = WordPage(message, 0);
  if (!page) return;
  FPDF_DOCUMENT closed_document = ForgetPage(page);
  FPDF_ClosePage(page);
  if (closed_document) FPDF_CloseDocument(closed_document);
}

void RunGetMediaBox(CommandMessage* message) {
  FPDF_PAGE page = WordPage(message, 0);
  if (!page) {
    ReturnInteger(message, 0);
    return;
  }
  ReturnInteger(message, FPDFPage_GetMediaBox(page, WordPointer<float*>(message, 1),
                                              WordPointer<float*>(message, 2),
                                              WordPointer<float*>(message, 3),
                                              WordPointer<float*>(message, 4)));
}
