// The check that raw words form a deque: real deques in every state pass,
// the same words with one field broken do not.
#include "pdf_additions/deque_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using Words = void* [sizeof(tesserin::PointerDeque) / sizeof(void*)];

// Word indexes: map, map size, then cur, first, last and node of the start
// and of the finish iterator.
enum { kMap, kMapSize, kStartCur, kStartFirst, kStartLast, kStartNode,
       kFinishCur, kFinishFirst, kFinishLast, kFinishNode };

TEST(DequeLayoutTest, RealDequesPass) {
  int values[3];
  const struct {
    const char* label;
    std::function<void(tesserin::PointerDeque&)> fill;
  } cases[] = {
      {"empty", [](auto&) {}},
      {"one", [&](auto& d) { d.push_back(&values[0]); }},
      {"a full block and one", [&](auto& d) { d.resize(65, &values[1]); }},
      {"grown at the front", [&](auto& d) { for (int i = 0; i < 1000; ++i) d.push_front(&values[2]); }},
      {"moved along", [&](auto& d) {
         for (int i = 0; i < 500; ++i) { d.push_front(&values[0]); d.pop_back(); d.push_front(nullptr); }
       }},
  };
  for (const auto& c : cases) {
    tesserin::PointerDeque deque;
    c.fill(deque);
    EXPECT_TRUE(tesserin::IsPointerDeque(&deque)) << c.label;
  }
}

TEST(DequeLayoutTest, OneBrokenFieldFails) {
  tesserin::PointerDeque deque(100, nullptr);
  Words real;
  std::memcpy(real, &deque, sizeof real);
  auto shifted = [](void* word, long bytes) { return static_cast<char*>(word) + bytes; };
  const struct {
    const char* label;
    int index;
    void* value;
  } cases[] = {
      {"no map", kMap, nullptr},
      {"map size 0", kMapSize, nullptr},
      {"huge map size", kMapSize, reinterpret_cast<void*>(~uintptr_t{0})},
      {"misaligned map", kMap, shifted(real[kMap], 1)},
      {"cur before its block", kStartCur, shifted(real[kStartFirst], -8)},
      {"cur at the end of its block", kFinishCur, real[kFinishLast]},
      {"block of another length", kStartLast, shifted(real[kStartLast], 8)},
      {"node outside the map", kFinishNode, shifted(real[kMap], 8 * 1000)},
      {"finish node before start node", kFinishNode, shifted(real[kStartNode], -8)},
      {"first not where the node points", kStartFirst, shifted(real[kStartFirst], 512)},
  };
  for (const auto& c : cases) {
    Words broken;
    std::memcpy(broken, real, sizeof broken);
    broken[c.index] = c.value;
    // Where the broken field leaves the rest consistent, keep it so: move
    // the iterator's other block words along with a moved first.
    if (c.index == kStartFirst) {
      broken[kStartCur] = shifted(real[kStartCur], 512);
      broken[kStartLast] = shifted(real[kStartLast], 512);
    }
    EXPECT_FALSE(tesserin::IsPointerDeque(broken)) << c.label;
  }
  EXPECT_TRUE(tesserin::IsPointerDeque(real));
}

}  // namespace
