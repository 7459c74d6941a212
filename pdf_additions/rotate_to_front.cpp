// The public-function way to move an object to the front of a page's list,
// used whenever the list itself cannot be reached safely.
#include "pdf_additions/rotate_to_front.h"

namespace tesserin {

void RotateToFront(FPDF_PAGE page, FPDF_PAGEOBJECT last) {
  const int count = FPDFPage_CountObjects(page);
  if (count <= 0 || FPDFPage_GetObject(page, count - 1) != last) return;
  for (int i = 0; i < count - 1; ++i) {
    FPDF_PAGEOBJECT front = FPDFPage_GetObject(page, 0);
    // Removing hands the object back to us; inserting gives it to the page again.
    FPDFPage_RemoveObject(page, front);
    FPDFPage_InsertObject(page, front);
  }
}

}  // namespace tesserin
