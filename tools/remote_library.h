// The service's commands as typed calls: each call sends one command
// message, waits for its reply and reads its result out of the slot at once.
// The result slots are the process's, shared by every client of every
// service in it: clients that run side by side share one lock, which each
// holds from its send to its read. No library code runs here; only the
// library's types are used.
#ifndef TESSERIN_TOOLS_REMOTE_LIBRARY_H
#define TESSERIN_TOOLS_REMOTE_LIBRARY_H

#include <cstdint>
#include <initializer_list>
#include <mutex>

#include "pdf_additions/pdf_library.h"
#include "tools/command_client.h"

class RemoteLibrary {
 public:
  // Without a lock, for a client that is alone with the slots.
  explicit RemoteLibrary(CommandClient& client, std::mutex* slots_lock = nullptr)
      : client_(client), slots_lock_(slots_lock) {}

  // False once a message could not be sent because no service port was
  // public; every call since then returned a zero result.
  bool reachable() const { return reachable_; }

  FPDF_DOCUMENT LoadDocument(const char* path, const char* password = nullptr);
  void CloseDocument(FPDF_DOCUMENT document);
  int GetPageCount(FPDF_DOCUMENT document);
  double GetPageWidth(FPDF_PAGE page);
  double GetPageHeight(FPDF_PAGE page);
  FPDF_PAGE LoadPage(FPDF_DOCUMENT document, int index);
  void ClosePage(FPDF_PAGE page);
  bool GetMediaBox(FPDF_PAGE page, float* left, float* bottom, float* right, float* top);

  FPDF_BITMAP BitmapCreate(int width, int height, int alpha);
  void BitmapDestroy(FPDF_BITMAP bitmap);
  void* BitmapGetBuffer(FPDF_BITMAP bitmap);
  int BitmapGetStride(FPDF_BITMAP bitmap);
  void BitmapFillRect(FPDF_BITMAP bitmap, int left, int top, int width, int height,
                      uint32_t color);
  void RenderPageBitmap(FPDF_BITMAP bitmap, FPDF_PAGE page, int left, int top, int width,
                        int height, int rotation, int flags);
  void RenderPageBitmapWithMatrix(FPDF_BITMAP bitmap, FPDF_PAGE page, const FS_MATRIX* matrix,
                                  const FS_RECTF* clip, int flags);

  FPDF_PAGEOBJECT CreateNewPath(float x, float y);
  bool PathMoveTo(FPDF_PAGEOBJECT path, float x, float y);
  bool PathLineTo(FPDF_PAGEOBJECT path, float x, float y);
  bool PathClose(FPDF_PAGEOBJECT path);
  bool PathSetFillColor(FPDF_PAGEOBJECT path, unsigned red, unsigned green, unsigned blue,
                        unsigned alpha);
  bool PathSetDrawMode(FPDF_PAGEOBJECT path, int fill_mode, bool stroke);
  void PrependObject(FPDF_PAGE page, FPDF_PAGEOBJECT object);

 private:
  // Sends the command; the message as it came back.
  CommandMessage Send(const char* name, std::initializer_list<ArgumentWord> words);
  const void* SendForPointer(const char* name, std::initializer_list<ArgumentWord> words);
  int32_t SendForInteger(const char* name, std::initializer_list<ArgumentWord> words);
  double SendForDouble(const char* name, std::initializer_list<ArgumentWord> words);

  // Held from a send to the read of its slot, when there is a lock.
  std::unique_lock<std::mutex> HoldSlots();

  CommandClient& client_;
  std::mutex* slots_lock_;
  bool reachable_ = true;
};

#endif
