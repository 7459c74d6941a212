// Argument words and coordinate floats read out of a message that a client
// filled byte by byte, in the target's byte order and at the target's offsets.
#include "server/message_words.h"

#include <gtest/gtest.h>

#include <bit>

#include "tests/support/message_bytes.h"

static_assert(std::endian::native == std::endian::big && sizeof(void*) == 4,
              "built only for the target's shape");

namespace {

constexpr size_t WordOffset(int k) { return 24 + 4 * k; }

TEST(MessageWordsTest, BigEndianBytesAtTheTableOffsetsGiveBackTheValues) {
  static const char name[] = "FPDFPath_MoveTo";
  int page_object = 0;  // stands for what a handle points to
  float x = 0.0f;
  float y = 0.0f;
  PutBigEndian32(BytesOf(&x), 0, 0xC1480000u);  // -12.5
  PutBigEndian32(BytesOf(&y), 0, 0x4083A000u);  // 4.11328125

  CommandMessage message{};
  unsigned char* bytes = BytesOf(&message);
  PutBigEndian32(bytes, 20, AddressWord(name));
  PutBigEndian32(bytes, WordOffset(0), AddressWord(&page_object));
  PutBigEndian32(bytes, WordOffset(1), AddressWord(&x));
  PutBigEndian32(bytes, WordOffset(2), AddressWord(&y));
  PutBigEndian32(bytes, WordOffset(3), 0xFFFFFFFFu);
  PutBigEndian32(bytes, WordOffset(4), 0x80000000u);
  PutBigEndian32(bytes, WordOffset(7), 0x00000264u);

  EXPECT_EQ(message.cm_Command, name);
  EXPECT_EQ(WordPointer<int*>(&message, 0), &page_object);
  float value = 0.0f;
  ASSERT_TRUE(WordFloat(&message, 1, &value));
  EXPECT_EQ(value, -12.5f);
  ASSERT_TRUE(WordFloat(&message, 2, &value));
  EXPECT_EQ(value, 4.11328125f);
  EXPECT_EQ(WordInt(&message, 3), -1);
  EXPECT_EQ(WordUnsigned(&message, 3), 0xFFFFFFFFu);
  EXPECT_EQ(WordInt(&message, 4), INT32_MIN);
  EXPECT_EQ(WordUnsigned(&message, 4), 0x80000000u);
  EXPECT_EQ(WordInt(&message, 7), 612);
}

}  // namespace
