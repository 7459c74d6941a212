// FPDFPage_PrependObject: the twin of FPDFPage_InsertObject that puts the
// object at the front of the page's object list, beneath the page's content.
#include "pdf_additions/page_object_list.h"
#include "pdf_additions/pdf_library.h"
#include "pdf_additions/rotate_to_front.h"

extern "C" void FPDFPage_PrependObject(FPDF_PAGE page, FPDF_PAGEOBJECT page_obj) {
  if (!page_obj) return;
  // Ownership passes to the library here. It runs its own page test, marks
  // the object dirty, appends it and computes its bounding box; a null page
  // or one that fails the test makes it destroy the object instead.
  FPDFPage_InsertObject(page, page_obj);
  if (!page) return;
  if (tesserin::PointerDeque* list = tesserin::VerifiedObjectList(page, page_obj)) {
    // The front gets its copy first: if that allocation throws, the page
    // still owns the object once, at the back.
    list->push_front(list->back());
    list->pop_back();
    return;
  }
  tesserin::RotateToFront(page, page_obj);
}
