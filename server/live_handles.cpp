// The registry of live handles: one hash table per kind, keyed by address.
//
// Owner: the service task alone reads and writes these tables, from within
// commands, so nothing is locked. An entry lives from the command that
// returns the handle to the command that ends it (a close, a destroy, a
// refused object, or the close of the page that owns an object). Handles
// left open at the stop stay allocated but are forgotten with the library's
// shutdown: a service started again in the same process (as tests and tools
// do) starts a new library instance, to which they do not belong.
//
// The library may give a later object the address of one that died. A
// stale word equal to a new live handle of the same kind is then served as
// that handle: it cannot be told apart, and it points at a live object, so
// nothing is read that was freed.
#include "server/live_handles.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

struct DocumentEntry {
  int open_pages = 0;
  // The client closed it; the library closes it with its last page.
  bool closed = false;
};

struct PageEntry {
  FPDF_DOCUMENT document = nullptr;
  // What the page took; they die with it.
  std::vector<FPDF_PAGEOBJECT> objects;
};

std::unordered_map<FPDF_DOCUMENT, DocumentEntry> g_documents;
std::unordered_map<FPDF_PAGE, PageEntry> g_pages;
std::unordered_set<FPDF_BITMAP> g_bitmaps;
// Each object's page, null while it is free.
std::unordered_map<FPDF_PAGEOBJECT, FPDF_PAGE> g_page_objects;

}  // namespace

bool IsLiveDocument(FPDF_DOCUMENT document) {
  auto found = g_documents.find(document);
  return found != g_documents.end() && !found->second.closed;
}

bool IsLivePage(FPDF_PAGE page) { return g_pages.count(page) != 0; }

bool IsLiveBitmap(FPDF_BITMAP bitmap) { return g_bitmaps.count(bitmap) != 0; }

bool IsLivePageObject(FPDF_PAGEOBJECT object) { return g_page_objects.count(object) != 0; }

bool IsFreePageObject(FPDF_PAGEOBJECT object) {
  auto found = g_page_objects.find(object);
  return found != g_page_objects.end() && found->second == nullptr;
}

void RecordDocument(FPDF_DOCUMENT document) { g_documents[document] = DocumentEntry{}; }

bool ForgetDocument(FPDF_DOCUMENT document) {
  auto found = g_documents.find(document);
  if (found == g_documents.end()) return false;
  if (found->second.open_pages > 0) {
    // Its pages read the document's objects until they close.
    found->second.closed = true;
    return false;
  }
  g_documents.erase(found);
  return true;
}

void RecordPage(FPDF_PAGE page, FPDF_DOCUMENT document) {
  g_pages[page] = PageEntry{document, {}};
  ++g_documents[document].open_pages;
}

FPDF_DOCUMENT ForgetPage(FPDF_PAGE page) {
  auto found = g_pages.find(page);
  if (found == g_pages.end()) return nullptr;
  for (FPDF_PAGEOBJECT object : found->second.objects) g_page_objects.erase(object);
  FPDF_DOCUMENT document = found->second.document;
  g_pages.erase(found);

  auto owner = g_documents.find(document);
  if (owner == g_documents.end()) return nullptr;
  DocumentEntry& entry = owner->second;
  if (--entry.open_pages > 0 || !entry.closed) return nullptr;
  g_documents.erase(owner);
  return document;
}

void RecordBitmap(FPDF_BITMAP bitmap) { g_bitmaps.insert(bitmap); }

void ForgetBitmap(FPDF_BITMAP bitmap) { g_bitmaps.erase(bitmap); }

void RecordPageObject(FPDF_PAGEOBJECT object) { g_page_objects[object] = nullptr; }

void PlacePageObject(FPDF_PAGEOBJECT object, FPDF_PAGE page) {
  auto owner = g_pages.find(page);
  if (owner == g_pages.end()) return;
  owner->second.objects.push_back(object);
  g_page_objects[object] = page;
}

void ForgetPageObject(FPDF_PAGEOBJECT object) { g_page_objects.erase(object); }

void ForgetAllHandles() {
  g_documents.clear();
  g_pages.clear();
  g_bitmaps.clear();
  g_page_objects.clear();
}
