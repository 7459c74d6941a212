// Checks made before each write to a page's object list. They cost a few
// loads and one call into the library, so they run on every call.
#include "pdf_additions/page_object_list.h"

#include <malloc.h>

#include <atomic>

#include "pdf_additions/object_list_offset.h"

namespace tesserin {
namespace {

// Set by tests only, before the service runs the calls it affects.
std::atomic<bool> access_allowed{true};

}  // namespace

PointerDeque* VerifiedObjectList(FPDF_PAGE page, FPDF_PAGEOBJECT last) {
  if (!page || !access_allowed.load(std::memory_order_relaxed)) return nullptr;
  const std::optional<size_t> offset = ObjectListOffset();
  if (!offset) return nullptr;
  auto* bytes = reinterpret_cast<unsigned char*>(page);
  if (malloc_usable_size(bytes) < *offset + sizeof(PointerDeque)) return nullptr;
  void* address = bytes + *offset;
  if (!IsPointerDeque(address)) return nullptr;
  PointerDeque* list = AsPointerDeque(address);
  const int count = FPDFPage_CountObjects(page);
  if (count <= 0 || list->size() != static_cast<size_t>(count)) return nullptr;
  if (list->back() != last) return nullptr;
  return list;
}

void AllowObjectListAccess(bool allowed) {
  access_allowed.store(allowed, std::memory_order_relaxed);
}

}  // namespace tesserin
