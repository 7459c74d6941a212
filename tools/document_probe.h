// Runs one PDF file through the service's load, page and render commands as
// far as the file allows, and closes what it opened: how tests and the
// fuzzer drive the service with damaged files.
#ifndef TESSERIN_TOOLS_DOCUMENT_PROBE_H
#define TESSERIN_TOOLS_DOCUMENT_PROBE_H

#include "tools/remote_library.h"

struct ProbeOutcome {
  bool loaded = false;
  int page_count = 0;
  int pages_loaded = 0;
};

// Loads the document; counts its pages; loads the first three and the last,
// reads their sizes and media boxes, renders each into a bitmap of at most
// 128 x 128 pixels, once by position and once through a matrix; closes them
// and the document. Sends one command at a time and waits for each reply.
ProbeOutcome ProbeDocument(RemoteLibrary& library, const char* path,
                           const char* password = nullptr);

#endif
