// Declarations of the PDF library's public C API as far as this system uses
// it, written for the packaged build (Debian's libpdfiumlo.so ships no
// headers), and of what this system adds to the library. Every prototype
// matches the exported function of that build.
#ifndef TESSERIN_PDF_ADDITIONS_PDF_LIBRARY_H
#define TESSERIN_PDF_ADDITIONS_PDF_LIBRARY_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct fpdf_document_t__* FPDF_DOCUMENT;
typedef struct fpdf_page_t__* FPDF_PAGE;
typedef struct fpdf_bitmap_t__* FPDF_BITMAP;
typedef struct fpdf_pageobject_t__* FPDF_PAGEOBJECT;

typedef int FPDF_BOOL;
typedef unsigned long FPDF_DWORD;
typedef const char* FPDF_STRING;
typedef const char* FPDF_BYTESTRING;

typedef struct FPDF_LIBRARY_CONFIG_ {
  int version;
  const char** m_pUserFontPaths;
  void* m_pIsolate;
  unsigned int m_v8EmbedderSlot;
} FPDF_LIBRARY_CONFIG;

typedef struct _FS_MATRIX_ {
  float a;
  float b;
  float c;
  float d;
  float e;
  float f;
} FS_MATRIX;

typedef struct _FS_RECTF_ {
  float left;
  float top;
  float right;
  float bottom;
} FS_RECTF;

// Render flags.
#define FPDF_ANNOT 0x01
#define FPDF_LCD_TEXT 0x02
#define FPDF_REVERSE_BYTE_ORDER 0x10

// Fill modes of FPDFPath_SetDrawMode.
#define FPDF_FILLMODE_NONE 0
#define FPDF_FILLMODE_ALTERNATE 1
#define FPDF_FILLMODE_WINDING 2

// Page object kinds of FPDFPageObj_GetType.
#define FPDF_PAGEOBJ_TEXT 1
#define FPDF_PAGEOBJ_PATH 2

// Library start and shutdown.
void FPDF_InitLibraryWithConfig(const FPDF_LIBRARY_CONFIG* config);
void FPDF_DestroyLibrary(void);
unsigned long FPDF_GetLastError(void);

// Documents and pages.
FPDF_DOCUMENT FPDF_LoadDocument(FPDF_STRING file_path, FPDF_BYTESTRING password);
FPDF_DOCUMENT FPDF_LoadMemDocument(const void* data_buf, int size,
                                   FPDF_BYTESTRING password);
FPDF_DOCUMENT FPDF_CreateNewDocument(void);
void FPDF_CloseDocument(FPDF_DOCUMENT document);
int FPDF_GetPageCount(FPDF_DOCUMENT document);
FPDF_PAGE FPDF_LoadPage(FPDF_DOCUMENT document, int page_index);
void FPDF_ClosePage(FPDF_PAGE page);
double FPDF_GetPageWidth(FPDF_PAGE page);
double FPDF_GetPageHeight(FPDF_PAGE page);
FPDF_BOOL FPDFPage_GetMediaBox(FPDF_PAGE page, float* left, float* bottom,
                               float* right, float* top);
FPDF_PAGE FPDFPage_New(FPDF_DOCUMENT document, int page_index, double width,
                       double height);
// The page's box (crop box within media box) and its Rotate entry as 0 to 3.
FPDF_BOOL FPDF_GetPageBoundingBox(FPDF_PAGE page, FS_RECTF* rect);
int FPDFPage_GetRotation(FPDF_PAGE page);

// Bitmaps and rendering.
// Pixel formats of FPDFBitmap_CreateEx and FPDFBitmap_GetFormat.
#define FPDFBitmap_BGRx 3
#define FPDFBitmap_BGRA 4

FPDF_BITMAP FPDFBitmap_Create(int width, int height, int alpha);
// A bitmap over pixels that the caller owns and frees after destroying it.
FPDF_BITMAP FPDFBitmap_CreateEx(int width, int height, int format, void* first_scan,
                                int stride);
int FPDFBitmap_GetFormat(FPDF_BITMAP bitmap);
void FPDFBitmap_Destroy(FPDF_BITMAP bitmap);
void* FPDFBitmap_GetBuffer(FPDF_BITMAP bitmap);
int FPDFBitmap_GetStride(FPDF_BITMAP bitmap);
int FPDFBitmap_GetWidth(FPDF_BITMAP bitmap);
int FPDFBitmap_GetHeight(FPDF_BITMAP bitmap);
// This build returns nothing here.
void FPDFBitmap_FillRect(FPDF_BITMAP bitmap, int left, int top, int width,
                         int height, FPDF_DWORD color);
void FPDF_RenderPageBitmap(FPDF_BITMAP bitmap, FPDF_PAGE page, int start_x,
                           int start_y, int size_x, int size_y, int rotate,
                           int flags);
void FPDF_RenderPageBitmapWithMatrix(FPDF_BITMAP bitmap, FPDF_PAGE page,
                                     const FS_MATRIX* matrix,
                                     const FS_RECTF* clipping, int flags);

// Page objects and paths.
FPDF_PAGEOBJECT FPDFPageObj_CreateNewPath(float x, float y);
void FPDFPageObj_Destroy(FPDF_PAGEOBJECT page_obj);
int FPDFPageObj_GetType(FPDF_PAGEOBJECT page_object);
FPDF_BOOL FPDFPageObj_GetBounds(FPDF_PAGEOBJECT page_object, float* left,
                                float* bottom, float* right, float* top);
// The library's FPDFPath_SetFillColor under its current name.
FPDF_BOOL FPDFPageObj_SetFillColor(FPDF_PAGEOBJECT page_object, unsigned int R,
                                   unsigned int G, unsigned int B,
                                   unsigned int A);
FPDF_BOOL FPDFPageObj_GetStrokeWidth(FPDF_PAGEOBJECT page_object, float* width);
FPDF_BOOL FPDFPageObj_SetStrokeWidth(FPDF_PAGEOBJECT page_object, float width);
FPDF_BOOL FPDFPath_MoveTo(FPDF_PAGEOBJECT path, float x, float y);
FPDF_BOOL FPDFPath_LineTo(FPDF_PAGEOBJECT path, float x, float y);
FPDF_BOOL FPDFPath_Close(FPDF_PAGEOBJECT path);
FPDF_BOOL FPDFPath_SetDrawMode(FPDF_PAGEOBJECT path, int fillmode,
                               FPDF_BOOL stroke);
FPDF_BOOL FPDFPath_GetDrawMode(FPDF_PAGEOBJECT path, int* fillmode,
                               FPDF_BOOL* stroke);
int FPDFPath_CountSegments(FPDF_PAGEOBJECT path);
void FPDFPage_InsertObject(FPDF_PAGE page, FPDF_PAGEOBJECT page_obj);
FPDF_BOOL FPDFPage_RemoveObject(FPDF_PAGE page, FPDF_PAGEOBJECT page_obj);
int FPDFPage_CountObjects(FPDF_PAGE page);
FPDF_PAGEOBJECT FPDFPage_GetObject(FPDF_PAGE page, int index);

// Added by this system: the twin of FPDFPage_InsertObject that puts the
// object at the front of the page's object list, beneath the page's content.
void FPDFPage_PrependObject(FPDF_PAGE page, FPDF_PAGEOBJECT page_obj);

#ifdef __cplusplus
}
#endif

#endif
