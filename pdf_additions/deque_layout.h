// How libstdc++ lays out a std::deque of pointers, and the check that a block
// of raw words really is one before anything it points to is read.
#ifndef TESSERIN_PDF_ADDITIONS_DEQUE_LAYOUT_H
#define TESSERIN_PDF_ADDITIONS_DEQUE_LAYOUT_H

#include <cstddef>
#include <deque>

namespace tesserin {

// A deque of owning pointers, whatever their smart-pointer type, has this
// layout and allocates with the global operator new and delete, so this view
// can work on one that another part of the program made.
using PointerDeque = std::deque<void*>;

// True when the words at `address` hold a deque of pointers in a consistent
// state: its map, map size and both iterators agree, and the map slots that
// the iterators name point at the blocks they walk. The words themselves are
// read by copy; the only memory read through them is those two map slots,
// after everything else has been checked.
bool IsPointerDeque(const void* address);

// The deque at `address`; only after IsPointerDeque said yes.
inline PointerDeque* AsPointerDeque(void* address) {
  return static_cast<PointerDeque*>(address);
}

}  // namespace tesserin

#endif
