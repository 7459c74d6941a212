// The shape of a libstdc++ std::deque<void*>: a map of block pointers and two
// iterators (current, first and end of a block, map slot), each block holding
// a fixed number of elements.
#include "pdf_additions/deque_layout.h"

#include <valgrind/memcheck.h>

#include <cstdint>
#include <cstring>

namespace tesserin {
namespace {

struct IteratorWords {
  void** cur;
  void** first;
  void** last;
  void*** node;
};

struct DequeWords {
  void*** map;
  size_t map_size;
  IteratorWords start;
  IteratorWords finish;
};

static_assert(sizeof(DequeWords) == sizeof(PointerDeque),
              "this standard library lays a deque out differently");

// Elements per block: libstdc++ gives each block 512 bytes.
constexpr std::ptrdiff_t kBlockElements = 512 / sizeof(void*);

// Large enough for millions of objects, small enough to reject stray words.
constexpr size_t kMaxMapSize = size_t{1} << 24;

bool IsAligned(const void* pointer) {
  return reinterpret_cast<uintptr_t>(pointer) % alignof(void*) == 0;
}

bool IteratorHasShape(const IteratorWords& it, const DequeWords& deque) {
  return it.first && IsAligned(it.first) && it.last - it.first == kBlockElements &&
         it.first <= it.cur && it.cur < it.last && it.node && IsAligned(it.node) &&
         deque.map <= it.node && it.node < deque.map + deque.map_size;
}

// Nothing is dereferenced here.
bool HasShape(const DequeWords& deque) {
  if (!deque.map || !IsAligned(deque.map)) return false;
  if (deque.map_size == 0 || deque.map_size > kMaxMapSize) return false;
  if (!IteratorHasShape(deque.start, deque) || !IteratorHasShape(deque.finish, deque)) {
    return false;
  }
  if (deque.start.node > deque.finish.node) return false;
  if (deque.start.node == deque.finish.node) {
    return deque.start.first == deque.finish.first && deque.start.cur <= deque.finish.cur;
  }
  return true;
}

}  // namespace

bool IsPointerDeque(const void* address) {
  DequeWords deque;
  std::memcpy(&deque, address, sizeof deque);
  // The words may be anything, padding the owner never wrote included; the
  // checks below only compare them. Tell memcheck so (a no-op elsewhere).
  VALGRIND_MAKE_MEM_DEFINED(&deque, sizeof deque);
  if (!HasShape(deque)) return false;
  return *deque.start.node == deque.start.first && *deque.finish.node == deque.finish.first;
}

}  // namespace tesserin
