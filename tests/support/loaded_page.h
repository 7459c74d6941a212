// A one-page document made by the test and loaded through the port; the
// page is closed before the document, and the file goes last.
#ifndef TESSERIN_TESTS_SUPPORT_LOADED_PAGE_H
#define TESSERIN_TESTS_SUPPORT_LOADED_PAGE_H

#include <string>

#include "tests/support/pdf_fixture.h"
#include "tools/remote_handles.h"
#include "tools/remote_library.h"

struct LoadedPage {
  // The page dictionary's entries and content stream, as for PageSpec.
  LoadedPage(RemoteLibrary& remote, const std::string& entries, const std::string& content)
      : file(MakeDocument({PageSpec{entries, content}})),
        document(remote, remote.LoadDocument(file.path())),
        page(remote, remote.LoadPage(document.get(), 0)) {}
  TempFile file;
  RemoteDocument document;
  RemotePage page;
};

#endif
