// The handles that the service has handed out and that are still alive, by
// kind, so that a command can tell a live handle from a made-up, dead or
// wrongly kinded word before the library dereferences it.
#ifndef TESSERIN_SERVER_LIVE_HANDLES_H
#define TESSERIN_SERVER_LIVE_HANDLES_H

#include "pdf_additions/pdf_library.h"

// Each answers in constant time and allocates nothing. Null is never live.
bool IsLiveDocument(FPDF_DOCUMENT document);
bool IsLivePage(FPDF_PAGE page);
bool IsLiveBitmap(FPDF_BITMAP bitmap);
// A path made by the service, free or on a page that is still open.
bool IsLivePageObject(FPDF_PAGEOBJECT object);
// A live path that no page has taken yet.
bool IsFreePageObject(FPDF_PAGEOBJECT object);

void RecordDocument(FPDF_DOCUMENT document);
// Forgets the handle. True when the library may close the document now;
// false while pages of it are open, whose last close then returns it.
bool ForgetDocument(FPDF_DOCUMENT document);

void RecordPage(FPDF_PAGE page, FPDF_DOCUMENT document);
// Forgets the page and the objects on it. The page's document when it was
// closed by its client and this was its last page, for the caller to close
// after the page; null otherwise.
FPDF_DOCUMENT ForgetPage(FPDF_PAGE page);

void RecordBitmap(FPDF_BITMAP bitmap);
void ForgetBitmap(FPDF_BITMAP bitmap);

// A new, free path.
void RecordPageObject(FPDF_PAGEOBJECT object);
// The page took the object: it lives until that page is closed.
void PlacePageObject(FPDF_PAGEOBJECT object, FPDF_PAGE page);
void ForgetPageObject(FPDF_PAGEOBJECT object);

// Forgets every handle, live or not, without closing anything: for the
// library's shutdown, after which none of them may reach the library again.
void ForgetAllHandles();

#endif
