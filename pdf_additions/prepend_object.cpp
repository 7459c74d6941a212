// FPDFPage_PrependObject: the twin of FPDFPage_InsertObject that puts the
// object at the front of the page's object list.
#include "pdf_additions/pdf_library.h"

extern "C" void FPDFPage_PrependObject(FPDF_PAGE page, FPDF_PAGEOBJECT page_obj) {
  if (!page_obj) return;
  // Ownership passes to the library here: the page takes the object, or the
  // library destroys it when the page is null or fails its page test.
  FPDFPage_InsertObject(page, page_obj);
  if (!page) return;
  int count = FPDFPage_CountObjects(page);
  if (count <= 0 || FPDFPage_GetObject(page, count - 1) != page_obj) return;
  // Move the object from the back to the front by passing every object in
  // front of it to the back, in order.
  for (int i = 0; i < count - 1; ++i) {
    FPDF_PAGEOBJECT front = FPDFPage_GetObject(page, 0);
    FPDFPage_RemoveObject(page, front);
    FPDFPage_InsertObject(page, front);
  }
}
