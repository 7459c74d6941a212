// Bringing a page's last object to the front through the library's public
// functions alone: always correct, but linear in the number of objects.
#ifndef TESSERIN_PDF_ADDITIONS_ROTATE_TO_FRONT_H
#define TESSERIN_PDF_ADDITIONS_ROTATE_TO_FRONT_H

#include "pdf_additions/pdf_library.h"

namespace tesserin {

// When `last` is the last object of `page`, passes every object before it
// to the back, in order, so that `last` ends up first and the others keep
// their order; otherwise (the page refused it) changes nothing. Each object
// passed back has its bounding box computed again from its current shape.
void RotateToFront(FPDF_PAGE page, FPDF_PAGEOBJECT last);

}  // namespace tesserin

#endif
