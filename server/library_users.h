// The PDF library and the registry of its handles are one per process, while
// several service tasks may run in it (a second one started beside the
// first, or tools and tests that start their own): the services take turns
// in the library and share its life.
#ifndef TESSERIN_SERVER_LIBRARY_USERS_H
#define TESSERIN_SERVER_LIBRARY_USERS_H

#include "pdf_additions/pdf_library.h"

// A service's start: the library is started with the record unless another
// service keeps it running already.
void JoinLibrary(const FPDF_LIBRARY_CONFIG* config);

// A service's stop: when no other service uses the library, it is shut down
// and every handle that it gave out is forgotten, so that a library started
// later answers them as dead.
void LeaveLibrary();

// Held while a command runs: the library, which is not made to be entered
// twice at once, serves one command of one service at a time.
class LibraryTurn {
 public:
  LibraryTurn();
  ~LibraryTurn();
  LibraryTurn(const LibraryTurn&) = delete;
  LibraryTurn& operator=(const LibraryTurn&) = delete;
};

#endif
