// Documents and pages opened through the service and closed again when their
// owner goes: declare the document before its pages, so pages close first.
#ifndef TESSERIN_TESTS_SUPPORT_REMOTE_PAGES_H
#define TESSERIN_TESTS_SUPPORT_REMOTE_PAGES_H

#include "pdf_additions/pdf_library.h"
#include "tools/remote_library.h"

class RemoteDocument {
 public:
  RemoteDocument(RemoteLibrary& library, const char* path)
      : library_(library), handle_(library.LoadDocument(path)) {}
  ~RemoteDocument() {
    if (handle_) library_.CloseDocument(handle_);
  }
  RemoteDocument(const RemoteDocument&) = delete;
  RemoteDocument& operator=(const RemoteDocument&) = delete;

  FPDF_DOCUMENT handle() const { return handle_; }
  RemoteLibrary& library() const { return library_; }

 private:
  RemoteLibrary& library_;
  FPDF_DOCUMENT handle_;
};

class RemotePage {
 public:
  RemotePage(const RemoteDocument& document, int index)
      : library_(document.library()), handle_(library_.LoadPage(document.handle(), index)) {}
  ~RemotePage() { Close(); }
  RemotePage(const RemotePage&) = delete;
  RemotePage& operator=(const RemotePage&) = delete;

  FPDF_PAGE handle() const { return handle_; }

  // Closes the page ahead of its owner's end; the handle is null afterwards.
  void Close() {
    if (handle_) library_.ClosePage(handle_);
    handle_ = nullptr;
  }

 private:
  RemoteLibrary& library_;
  FPDF_PAGE handle_;
};

#endif
