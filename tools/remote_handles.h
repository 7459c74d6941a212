// Documents, pages and bitmaps held in the service, closed through it when
// they go out of scope. Declare a page after its document, so that the page
// is closed first.
#ifndef TESSERIN_TOOLS_REMOTE_HANDLES_H
#define TESSERIN_TOOLS_REMOTE_HANDLES_H

#include <utility>

#include "tools/remote_library.h"

template <typename Handle, void (RemoteLibrary::*Close)(Handle)>
class RemoteHandle {
 public:
  RemoteHandle() = default;
  RemoteHandle(RemoteLibrary& library, Handle handle) : library_(&library), handle_(handle) {}
  ~RemoteHandle() { reset(); }
  RemoteHandle(RemoteHandle&& other) noexcept
      : library_(other.library_), handle_(std::exchange(other.handle_, nullptr)) {}
  RemoteHandle& operator=(RemoteHandle&& other) noexcept {
    if (this != &other) {
      reset();
      library_ = other.library_;
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  // Closes the handle through the service now.
  void reset() {
    if (handle_) (library_->*Close)(handle_);
    handle_ = nullptr;
  }

 private:
  RemoteLibrary* library_ = nullptr;
  Handle handle_ = nullptr;
};

using RemoteDocument = RemoteHandle<FPDF_DOCUMENT, &RemoteLibrary::CloseDocument>;
using RemotePage = RemoteHandle<FPDF_PAGE, &RemoteLibrary::ClosePage>;
using RemoteBitmap = RemoteHandle<FPDF_BITMAP, &RemoteLibrary::BitmapDestroy>;

#endif
