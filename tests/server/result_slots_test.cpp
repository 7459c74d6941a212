// Results as a client on the target reads them: the 32-bit big-endian
// address at offset 88, and the slot's bytes at that address.
#include "server/result_slots.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "tests/support/message_bytes.h"

static_assert(std::endian::native == std::endian::big && sizeof(void*) == 4,
              "built only for the target's shape");

namespace {

constexpr size_t kResultOffset = 88;

// The message with every byte but the result's set to a pattern, so that a
// write anywhere else shows.
struct PatternedMessage {
  PatternedMessage() {
    for (size_t i = 0; i < sizeof message; ++i) BytesOf(&message)[i] = static_cast<unsigned char>(i);
    std::memcpy(before, &message, sizeof before);
  }
  const unsigned char* ResultAddress() const {
    return reinterpret_cast<const unsigned char*>(
        static_cast<uintptr_t>(GetBigEndian32(BytesOf(&message), kResultOffset)));
  }
  bool OnlyResultChanged() const {
    return std::memcmp(&message, before, kResultOffset) == 0;
  }
  CommandMessage message;
  unsigned char before[sizeof(CommandMessage)];
};

TEST(ResultSlotsTest, EachKindIsReadBackInTheTargetsByteOrder) {
  int document = 0;  // stands for what a handle points to
  PatternedMessage pointer;
  ReturnPointer(&pointer.message, &document);
  EXPECT_EQ(GetBigEndian32(pointer.ResultAddress(), 0), AddressWord(&document));
  EXPECT_TRUE(pointer.OnlyResultChanged());

  PatternedMessage integer;
  ReturnInteger(&integer.message, -1);
  EXPECT_EQ(GetBigEndian32(integer.ResultAddress(), 0), 0xFFFFFFFFu);
  EXPECT_TRUE(integer.OnlyResultChanged());
  ReturnInteger(&integer.message, 612);
  EXPECT_EQ(GetBigEndian32(integer.ResultAddress(), 0), 0x00000264u);

  PatternedMessage real;
  ReturnDouble(&real.message, 0.1);
  EXPECT_EQ(AddressWord(real.ResultAddress()) % 8, 0u);
  EXPECT_EQ(GetBigEndian64(real.ResultAddress(), 0), 0x3FB999999999999Au);
  EXPECT_TRUE(real.OnlyResultChanged());
}

}  // namespace
