// Dispatch of one command message by its name.
#ifndef TESSERIN_SERVER_DISPATCH_H
#define TESSERIN_SERVER_DISPATCH_H

#include "server/command_message.h"

// Runs the command that the message names, or prints the unknown-name line.
// Neither replies nor keeps the message.
void DispatchCommand(CommandMessage* message);

#endif
