// The three result slots. Only the service task writes them, each during a
// command of its kind; a slot holds its value until the next command of that
// kind, so a client reads it right after the reply.
#ifndef TESSERIN_SERVER_RESULT_SLOTS_H
#define TESSERIN_SERVER_RESULT_SLOTS_H

#include <cstdint>

#include "server/command_message.h"

// Each stores the value in its slot and points cm_Result at the slot.
void ReturnPointer(CommandMessage* message, const void* value);
void ReturnInteger(CommandMessage* message, int32_t value);
void ReturnDouble(CommandMessage* message, double value);

#endif
