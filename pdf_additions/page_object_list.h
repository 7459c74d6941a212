// A page's object list, reached only where the scratch page showed it and
// only after it has been checked on this page, for this call.
#ifndef TESSERIN_PDF_ADDITIONS_PAGE_OBJECT_LIST_H
#define TESSERIN_PDF_ADDITIONS_PAGE_OBJECT_LIST_H

#include "pdf_additions/deque_layout.h"
#include "pdf_additions/pdf_library.h"

namespace tesserin {

// The object list of a live page, when the words at the known offset lie in
// the page's allocation, form a deque, hold as many entries as the library
// counts on the page, and end with `last`. Null otherwise: the caller then
// keeps to the library's public functions.
PointerDeque* VerifiedObjectList(FPDF_PAGE page, FPDF_PAGEOBJECT last);

// For tests of the public-function path: while false, VerifiedObjectList
// answers null. True from the start.
void AllowObjectListAccess(bool allowed);

}  // namespace tesserin

#endif
