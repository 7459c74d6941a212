// Commands that open and close documents and pages and read their sizes.
#include "pdf_additions/pdf_library.h"
#include "server/commands.h"
#include "server/message_words.h"
#include "server/result_slots.h"

void RunLoadDocument(CommandMessage* message) {
  ReturnPointer(message,
                FPDF_LoadDocument(WordPointer<const char*>(message, 0),
                                  WordPointer<const char*>(message, 1)));
}

void RunCloseDocument(CommandMessage* message) {
  FPDF_CloseDocument(WordPointer<FPDF_DOCUMENT>(message, 0));
}

void RunGetPageCount(CommandMessage* message) {
  ReturnInteger(message, FPDF_GetPageCount(WordPointer<FPDF_DOCUMENT>(message, 0)));
}

void RunGetPageWidth(CommandMessage* message) {
  ReturnDouble(message, FPDF_GetPageWidth(WordPointer<FPDF_PAGE>(message, 0)));
}

void RunGetPageHeight(CommandMessage* message) {
  ReturnDouble(message, FPDF_GetPageHeight(WordPointer<FPDF_PAGE>(message, 0)));
}

void RunLoadPage(CommandMessage* message) {
  ReturnPointer(message, FPDF_LoadPage(WordPointer<FPDF_DOCUMENT>(message, 0),
                                       WordInt(message, 1)));
}

void RunClosePage(CommandMessage* message) {
  FPDF_ClosePage(WordPointer<FPDF_PAGE>(message, 0));
}

void RunGetMediaBox(CommandMessage* message) {
  ReturnInteger(message,
                FPDFPage_GetMediaBox(WordPointer<FPDF_PAGE>(message, 0),
                                     WordPointer<float*>(message, 1),
                                     WordPointer<float*>(message, 2),
                                     WordPointer<float*>(message, 3),
                                     WordPointer<float*>(message, 4)));
}
