// The command message that clients put on the service's public port, and
// the port's name. Shared by the service and its clients; nothing here needs
// the PDF library.
#ifndef TESSERIN_SERVER_COMMAND_MESSAGE_H
#define TESSERIN_SERVER_COMMAND_MESSAGE_H

#include <cstddef>
#include <cstdint>

#include "platform/exec_types.h"

inline constexpr char kServicePortName[] = "tesserin.zeb";
inline constexpr int kArgumentWords = 8;

// One argument word: 32 bits on the target, pointer-sized on this host. A
// parameter that is a 32-bit integer is the low 32 bits of its word.
using ArgumentWord = uintptr_t;

#pragma pack(push, 2)
struct CommandMessage {
  Message cm_Message;
  // The name of the command: one of the library functions' names.
  const char* cm_Command;
  // Word k is parameter k + 1 of the named function.
  ArgumentWord cm_Args[kArgumentWords];
  // The client's own; the service neither reads nor writes them.
  ArgumentWord cm_Reserved[kArgumentWords];
  // Set by the service to the address of the result slot that holds the
  // command's result; left as the client wrote it by commands without one.
  void* cm_Result;
};
#pragma pack(pop)

#if UINTPTR_MAX == 0xFFFFFFFFu
// The target's layout; it holds wherever pointers are 32-bit.
static_assert(offsetof(CommandMessage, cm_Command) == 20);
// Word k at 24 + 4k.
static_assert(offsetof(CommandMessage, cm_Args) == 24);
static_assert(sizeof(ArgumentWord) == 4);
static_assert(offsetof(CommandMessage, cm_Args[kArgumentWords - 1]) == 52);
// The untouched words fill 56 to 87.
static_assert(offsetof(CommandMessage, cm_Reserved) == 56);
static_assert(sizeof(CommandMessage::cm_Reserved) == 32);
static_assert(offsetof(CommandMessage, cm_Result) == 88);
static_assert(sizeof(CommandMessage::cm_Result) == 4);
static_assert(sizeof(CommandMessage) == 92);
#endif

#endif
