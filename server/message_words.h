// Reading a command's parameters out of its argument words. Each word is
// read just before the call that uses it; nothing is copied or kept.
#ifndef TESSERIN_SERVER_MESSAGE_WORDS_H
#define TESSERIN_SERVER_MESSAGE_WORDS_H

#include <cstdint>

#include "server/command_message.h"

inline int32_t WordInt(const CommandMessage* message, int k) {
  return static_cast<int32_t>(static_cast<uint32_t>(message->cm_Args[k]));
}

inline uint32_t WordUnsigned(const CommandMessage* message, int k) {
  return static_cast<uint32_t>(message->cm_Args[k]);
}

// A handle or an address in the shared address space.
template <typename Pointer>
inline Pointer WordPointer(const CommandMessage* message, int k) {
  return reinterpret_cast<Pointer>(message->cm_Args[k]);
}

// Coordinates travel as the address of a 32-bit float in the client's
// memory. False, with nothing read, when the address is null.
inline bool WordFloat(const CommandMessage* message, int k, float* value) {
  const float* address = WordPointer<const float*>(message, k);
  if (!address) return false;
  *value = *address;
  return true;
}

#endif
