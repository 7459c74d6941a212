// The count of the services that use the library, and the turn that they
// take in it. One lock guards both, so a start or a stop never overlaps a
// command of another service.
#include "server/library_users.h"

#include <mutex>

#include "server/live_handles.h"

namespace {

std::mutex g_turn;
int g_users = 0;  // guarded by g_turn

}  // namespace

void JoinLibrary(const FPDF_LIBRARY_CONFIG* config) {
  std::lock_guard<std::mutex> hold(g_turn);
  if (g_users++ == 0) FPDF_InitLibraryWithConfig(config);
}

void LeaveLibrary() {
  std::lock_guard<std::mutex> hold(g_turn);
  if (--g_users > 0) return;
  FPDF_DestroyLibrary();
  // What clients left open stays allocated, but it belonged to the library
  // instance that just ended.
  ForgetAllHandles();
}

LibraryTurn::LibraryTurn() { g_turn.lock(); }

LibraryTurn::~LibraryTurn() { g_turn.unlock(); }
