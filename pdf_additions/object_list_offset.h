// Where a page keeps its object list: found once, on a scratch page of the
// library's own making, since the library publishes no layout of its pages.
#ifndef TESSERIN_PDF_ADDITIONS_OBJECT_LIST_OFFSET_H
#define TESSERIN_PDF_ADDITIONS_OBJECT_LIST_OFFSET_H

#include <cstddef>
#include <optional>

namespace tesserin {

// The byte offset of the object list inside a page, the page handle being
// the page's address; none when no single place inside the page's allocation
// holds a deque of exactly the two objects put on the scratch page. Looked
// for at the first call, with the library started; later calls only read it.
std::optional<size_t> ObjectListOffset();

}  // namespace tesserin

#endif
