// The library's own versions of the functions that pdf_additions/ wraps at
// link time (GNU ld --wrap), for the wrappers and for tests that show what
// the library does without them.
#ifndef TESSERIN_PDF_ADDITIONS_REAL_FUNCTIONS_H
#define TESSERIN_PDF_ADDITIONS_REAL_FUNCTIONS_H

#include "pdf_additions/pdf_library.h"

#ifdef __cplusplus
extern "C" {
#endif

void __real_FPDF_InitLibraryWithConfig(const FPDF_LIBRARY_CONFIG* config);
FPDF_BITMAP __real_FPDFBitmap_Create(int width, int height, int alpha);
void __real_FPDF_RenderPageBitmapWithMatrix(FPDF_BITMAP bitmap, FPDF_PAGE page,
                                            const FS_MATRIX* matrix,
                                            const FS_RECTF* clipping, int flags);
void __real_FPDFBitmap_FillRect(FPDF_BITMAP bitmap, int left, int top, int width,
                                int height, FPDF_DWORD color);
FPDF_BOOL __real_FPDFPath_SetDrawMode(FPDF_PAGEOBJECT path, int fillmode, FPDF_BOOL stroke);
FPDF_BOOL __real_FPDFPath_Close(FPDF_PAGEOBJECT path);

#ifdef __cplusplus
}
#endif

#endif
