// A command message seen as the bytes that the target's table lays out:
// 32-bit fields at fixed offsets, most significant byte first.
#ifndef TESSERIN_TESTS_SUPPORT_MESSAGE_BYTES_H
#define TESSERIN_TESTS_SUPPORT_MESSAGE_BYTES_H

#include <cstddef>
#include <cstdint>

inline void PutBigEndian32(unsigned char* bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

inline uint32_t GetBigEndian32(const unsigned char* bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | bytes[offset + i];
  return value;
}

inline uint64_t GetBigEndian64(const unsigned char* bytes, size_t offset) {
  return (uint64_t{GetBigEndian32(bytes, offset)} << 32) | GetBigEndian32(bytes, offset + 4);
}

// An address as the 32-bit word that carries it.
inline uint32_t AddressWord(const void* address) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}

template <typename T>
unsigned char* BytesOf(T* object) {
  return reinterpret_cast<unsigned char*>(object);
}

template <typename T>
const unsigned char* BytesOf(const T* object) {
  return reinterpret_cast<const unsigned char*>(object);
}

#endif
