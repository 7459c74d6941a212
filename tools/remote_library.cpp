// Typed calls of the service's commands.
#include "tools/remote_library.h"

namespace {

// Turns a pointer read from a reply slot back into one of the library's handle types. The const is
// dropped only to fit the cast, and a null result stays null, so callers test the handle as they
// would a direct library call.
template <typename Handle>
Handle AsHandle(const void* value) {
  return reinterpret_cast<Handle>(const_cast<void*>(value));
}

}  // namespace

// Without a lock this returns an empty unique_lock that owns nothing, so a lone client runs the
// same path. With a lock, the returned guard keeps the mutex until the caller's scope ends, which
// covers both the send and the slot read.
std::unique_lock<std::mutex> RemoteLibrary::HoldSlots() {
  return slots_lock_ ? std::unique_lock<std::mutex>(*slots_lock_) : std::unique_lock<std::mutex>();
}

// Once one call fails, reachable_ stays false and later messages are only built, never passed to
// the client. The message is returned either way, and callers decide from its cm_Result whether to
// read a slot.
CommandMessage RemoteLibrary::Send(const char* name, std::initializer_list<ArgumentWord> words) {
  CommandMessage message = MakeCommand(name, words);
  if (reachable_ && !client_.Call(&message)) reachable_ = false;
  return message;
}

// The lock is taken before Send and released only when hold leaves scope after ResultPointer. This
// stops another client sharing the slots from overwriting this reply's slot in between. A zero
// cm_Result gives null without reading the slot.
const void* RemoteLibrary::SendForPointer(const char* name,
                                          std::initializer_list<ArgumentWord> words) {
  const std::unique_lock<std::mutex> hold = HoldSlots();
  CommandMessage message = Send(name, words);
  return message.cm_Result ? ResultPointer(message) : nullptr;
}

// A zero cm_Result gives 0, which the bool wrappers below turn into false.
int32_t RemoteLibrary::SendForInteger(const char* name, std::initializer_list<ArgumentWord> words) {
  const std::unique_lock<std::mutex> hold = HoldSlots();
  CommandMessage message = Send(name, words);
  return message.cm_Result ? ResultInteger(message) : 0;
}

double RemoteLibrary::SendForDouble(const char* name, std::initializer_list<ArgumentWord> words) {
  const std::unique_lock<std::mutex> hold = HoldSlots();
  CommandMessage message = Send(name, words);
  return message.cm_Result ? ResultDouble(message) : 0.0;
}

FPDF_DOCUMENT RemoteLibrary::LoadDocument(const char* path, const char* password) {
  return AsHandle<FPDF_DOCUMENT>(
      SendForPointer("FPDF_LoadDocument", {Word(path), Word(password)}));
}

// No result is read here, so Send is called directly and no slot lock is taken.
void RemoteLibrary::CloseDocument(FPDF_DOCUMENT document) {
  Send("FPDF_CloseDocument", {Word(document)});
}

// An unreachable service or a failed call gives 0 pages, and tesserin-render then reports page 1
// as out of range.
int RemoteLibrary::GetPageCount(FPDF_DOCUMENT document) {
  return SendForInteger("FPDF_GetPageCount", {Word(document)});
}

double RemoteLibrary::GetPageWidth(FPDF_PAGE page) {
  return SendForDouble("FPDF_GetPageWidth", {Word(page)});
}

double RemoteLibrary::GetPageHeight(FPDF_PAGE page) {
  return SendForDouble("FPDF_GetPageHeight", {Word(page)});
}

// The index counts from 0, while tesserin-render counts pages from 1 and passes number - 1.
FPDF_PAGE RemoteLibrary::LoadPage(FPDF_DOCUMENT document, int index) {
  return AsHandle<FPDF_PAGE>(SendForPointer("FPDF_LoadPage", {Word(document), Word(index)}));
}

void RemoteLibrary::ClosePage(FPDF_PAGE page) { Send("FPDF_ClosePage", {Word(page)}); }

bool RemoteLibrary::GetMediaBox(FPDF_PAGE page, float* left, float* bottom, float* right,
                                float* top) {
  return SendForInteger("FPDFPage_GetMediaBox",
                        {Word(page), Word(left), Word(bottom), Word(right), Word(top)}) != 0;
}

// With alpha 0 the library makes a four-byte-per-pixel BGRx bitmap, the layout that WritePng
// expects.
FPDF_BITMAP RemoteLibrary::BitmapCreate(int width, int height, int alpha) {
  return AsHandle<FPDF_BITMAP>(
      SendForPointer("FPDFBitmap_Create", {Word(width), Word(height), Word(alpha)}));
}

void RemoteLibrary::BitmapDestroy(FPDF_BITMAP bitmap) {
  Send("FPDFBitmap_Destroy", {Word(bitmap)});
}

// The pointer refers to the bitmap's own memory, so it is valid only until that bitmap is
// destroyed.
void* RemoteLibrary::BitmapGetBuffer(FPDF_BITMAP bitmap) {
  return const_cast<void*>(SendForPointer("FPDFBitmap_GetBuffer", {Word(bitmap)}));
}

int RemoteLibrary::BitmapGetStride(FPDF_BITMAP bitmap) {
  return SendForInteger("FPDFBitmap_GetStride", {Word(bitmap)});
}

void RemoteLibrary::BitmapFillRect(FPDF_BITMAP bitmap, int left, int top, int width, int height,
                                   uint32_t color) {
  Send("FPDFBitmap_FillRect",
       {Word(bitmap), Word(left), Word(top), Word(width), Word(height), Word(color)});
}

void RemoteLibrary::RenderPageBitmap(FPDF_BITMAP bitmap, FPDF_PAGE page, int left, int top,
                                     int width, int height, int rotation, int flags) {
  Send("FPDF_RenderPageBitmap", {Word(bitmap), Word(page), Word(left), Word(top), Word(width),
                                 Word(height), Word(rotation), Word(flags)});
}

void RemoteLibrary::RenderPageBitmapWithMatrix(FPDF_BITMAP bitmap, FPDF_PAGE page,
                                               const FS_MATRIX* matrix, const FS_RECTF* clip,
                                               int flags) {
  Send("FPDF_RenderPageBitmapWithMatrix",
       {Word(bitmap), Word(page), Word(matrix), Word(clip), Word(flags)});
}

// The floats are sent by address, unlike the integer arguments. The addresses point at this call's
// parameters, so they are valid only while this call runs.
FPDF_PAGEOBJECT RemoteLibrary::CreateNewPath(float x, float y) {
  return AsHandle<FPDF_PAGEOBJECT>(SendForPointer("FPDFPageObj_CreateNewPath", {Word(&x), Word(&y)}));
}

bool RemoteLibrary::PathMoveTo(FPDF_PAGEOBJECT path, float x, float y) {
  return SendForInteger("FPDFPath_MoveTo", {Word(path), Word(&x), Word(&y)}) != 0;
}

bool RemoteLibrary::PathLineTo(FPDF_PAGEOBJECT path, float x, float y) {
  return SendForInteger("FPDFPath_LineTo", {Word(path), Word(&x), Word(&y)}) != 0;
}

bool RemoteLibrary::PathClose(FPDF_PAGEOBJECT path) {
  return SendForInteger("FPDFPath_Close", {Word(path)}) != 0;
}

bool RemoteLibrary::PathSetFillColor(FPDF_PAGEOBJECT path, unsigned red, unsigned green,
                                     unsigned blue, unsigned alpha) {
  return SendForInteger("FPDFPath_SetFillColor",
                        {Word(path), Word(red), Word(green), Word(blue), Word(alpha)}) != 0;
}

// The bool is sent as the integer 1 or 0.
bool RemoteLibrary::PathSetDrawMode(FPDF_PAGEOBJECT path, int fill_mode, bool stroke) {
  return SendForInteger("FPDFPath_SetDrawMode", {Word(path), Word(fill_mode), Word(stroke ? 1 : 0)}) != 0;
}

void RemoteLibrary::PrependObject(FPDF_PAGE page, FPDF_PAGEOBJECT object) {
  Send("FPDFPage_PrependObject", {Word(page), Word(object)});
}
