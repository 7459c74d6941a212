// Finds the page's object list on a scratch page: a new document with one
// new page holding two new paths, scanned word by word within the page's
// allocation for the one deque whose elements are exactly those two paths.
#include "pdf_additions/object_list_offset.h"

#include <malloc.h>

#include <cstdint>

#include "pdf_additions/deque_layout.h"
#include "pdf_additions/pdf_library.h"

namespace tesserin {
namespace {

bool HoldsExactly(void* address, FPDF_PAGEOBJECT first, FPDF_PAGEOBJECT second) {
  if (!IsPointerDeque(address)) return false;
  const PointerDeque& list = *AsPointerDeque(address);
  return list.size() == 2 && list[0] == first && list[1] == second;
}

// The scratch page is the only page whose layout is read blind; a page of
// this class is one heap block starting at its handle.
std::optional<size_t> ScanPage(FPDF_PAGE page, FPDF_PAGEOBJECT first, FPDF_PAGEOBJECT second) {
  auto* bytes = reinterpret_cast<unsigned char*>(page);
  const size_t size = malloc_usable_size(bytes);
  std::optional<size_t> found;
  for (size_t offset = 0; offset + sizeof(PointerDeque) <= size; offset += sizeof(void*)) {
    if (!HoldsExactly(bytes + offset, first, second)) continue;
    if (found) return std::nullopt;  // two candidates: trust neither
    found = offset;
  }
  return found;
}

std::optional<size_t> FindOnScratchPage() {
  FPDF_DOCUMENT document = FPDF_CreateNewDocument();
  if (!document) return std::nullopt;
  std::optional<size_t> offset;
  if (FPDF_PAGE page = FPDFPage_New(document, 0, 100, 100)) {
    FPDF_PAGEOBJECT first = FPDFPageObj_CreateNewPath(0, 0);
    FPDF_PAGEOBJECT second = FPDFPageObj_CreateNewPath(1, 1);
    // The page takes both paths and frees them when it is closed.
    FPDFPage_InsertObject(page, first);
    FPDFPage_InsertObject(page, second);
    if (FPDFPage_CountObjects(page) == 2) offset = ScanPage(page, first, second);
    FPDF_ClosePage(page);
  }
  FPDF_CloseDocument(document);
  return offset;
}

}  // namespace

std::optional<size_t> ObjectListOffset() {
  static const std::optional<size_t> offset = FindOnScratchPage();
  return offset;
}

}  // namespace tesserin
