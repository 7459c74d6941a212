// FPDFPath_Close on a path of one point: this build marks that first point
// closed, and the stroked-outline bounds that FPDFPage_InsertObject works out
// for such a path then stop the whole process on one of the library's
// internal checks. A closed subpath of a lone point draws nothing more than
// an open one, so the mark is left off and the close succeeds as before.
#include "pdf_additions/pdf_library.h"
#include "pdf_additions/real_functions.h"

extern "C" FPDF_BOOL __wrap_FPDFPath_Close(FPDF_PAGEOBJECT path) {
  // Counted only for a path; null and other objects go to the library.
  if (FPDFPath_CountSegments(path) == 1) return 1;
  return __real_FPDFPath_Close(path);
}
