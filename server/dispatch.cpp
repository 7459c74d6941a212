// The command table, in the order in which names are compared, and the
// dispatch that walks it. Names are compared in place; nothing is allocated.
#include "server/dispatch.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "server/commands.h"

namespace {

struct Command {
  const char* name;
  CommandHandler run;
};

constexpr Command kCommands[] = {
    {"FPDF_LoadDocument", RunLoadDocument},
    {"FPDF_CloseDocument", RunCloseDocument},
    {"FPDF_GetPageCount", RunGetPageCount},
    {"FPDF_GetPageWidth", RunGetPageWidth},
    {"FPDF_GetPageHeight", RunGetPageHeight},
    {"FPDF_LoadPage", RunLoadPage},
    {"FPDF_ClosePage", RunClosePage},
    {"FPDFBitmap_Create", RunBitmapCreate},
    {"FPDFBitmap_Destroy", RunBitmapDestroy},
    {"FPDFBitmap_GetBuffer", RunBitmapGetBuffer},
    {"FPDFBitmap_GetStride", RunBitmapGetStride},
    {"FPDFBitmap_FillRect", RunBitmapFillRect},
    {"FPDF_RenderPageBitmap", RunRenderPageBitmap},
    {"FPDF_RenderPageBitmapWithMatrix", RunRenderPageBitmapWithMatrix},
    {"FPDFPageObj_CreateNewPath", RunCreateNewPath},
    {"FPDFPath_MoveTo", RunPathMoveTo},
    {"FPDFPath_LineTo", RunPathLineTo},
    {"FPDFPath_Close", RunPathClose},
    {"FPDFPath_SetFillColor", RunPathSetFillColor},
    {"FPDFPath_SetDrawMode", RunPathSetDrawMode},
    {"FPDFPage_PrependObject", RunPrependObject},
    {"FPDFPage_GetMediaBox", RunGetMediaBox},
};
static_assert(std::size(kCommands) == 22);

}  // namespace

void DispatchCommand(CommandMessage* message) {
  const char* name = message->cm_Command;
  // A null name is a client's mistake; it is reported, not read.
  if (name) {
    for (const Command& command : kCommands) {
      if (std::strcmp(name, command.name) == 0) {
        command.run(message);
        return;
      }
    }
  }
  std::printf("*** UNKNOWN CMD: %s\n", name ? name : "(null)");
}
