// FPDFPath_SetDrawMode that gives a stroked path the line width it reports
// as its own: this build draws no outline for a path without line settings
// of its own, although such a path reports width 1 and its box counts it.
#include "pdf_additions/pdf_library.h"
#include "pdf_additions/real_functions.h"

// Here rather than at creation, which would mark every new path changed, or
// at placement, which misses a path stroked after it is on its page. Setting
// the width makes the path's line settings: the library's defaults (width 1,
// miter limit 10), which the bounding box already counts, so the box stays.
extern "C" FPDF_BOOL __wrap_FPDFPath_SetDrawMode(FPDF_PAGEOBJECT path, int fillmode,
                                                 FPDF_BOOL stroke) {
  const FPDF_BOOL done = __real_FPDFPath_SetDrawMode(path, fillmode, stroke);
  if (!done || !stroke) return done;
  float width = 0.0f;
  if (FPDFPageObj_GetStrokeWidth(path, &width)) FPDFPageObj_SetStrokeWidth(path, width);
  return done;
}
