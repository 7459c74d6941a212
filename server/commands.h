// The 22 commands. Each reads its argument words, answers a handle word
// that is not live of its kind as a null handle, makes its library call and
// stores its one result; the dispatch picks them by name.
#ifndef TESSERIN_SERVER_COMMANDS_H
#define TESSERIN_SERVER_COMMANDS_H

#include "server/command_message.h"

using CommandHandler = void (*)(CommandMessage* message);

// Documents and pages.
void RunLoadDocument(CommandMessage* message);
void RunCloseDocument(CommandMessage* message);
void RunGetPageCount(CommandMessage* message);
void RunGetPageWidth(CommandMessage* message);
void RunGetPageHeight(CommandMessage* message);
void RunLoadPage(CommandMessage* message);
void RunClosePage(CommandMessage* message);
void RunGetMediaBox(CommandMessage* message);

// Bitmaps and rendering.
void RunBitmapCreate(CommandMessage* message);
void RunBitmapDestroy(CommandMessage* message);
void RunBitmapGetBuffer(CommandMessage* message);
void RunBitmapGetStride(CommandMessage* message);
void RunBitmapFillRect(CommandMessage* message);
void RunRenderPageBitmap(CommandMessage* message);
void RunRenderPageBitmapWithMatrix(CommandMessage* message);

// Paths and page objects.
void RunCreateNewPath(CommandMessage* message);
void RunPathMoveTo(CommandMessage* message);
void RunPathLineTo(CommandMessage* message);
void RunPathClose(CommandMessage* message);
void RunPathSetFillColor(CommandMessage* message);
void RunPathSetDrawMode(CommandMessage* message);
void RunPrependObject(CommandMessage* message);

#endif
