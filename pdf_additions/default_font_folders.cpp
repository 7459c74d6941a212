// The platform's font folders for a library started without a folder list of
// its own: a link-time wrapper of FPDF_InitLibraryWithConfig.
#include "pdf_additions/pdf_library.h"

extern "C" void __real_FPDF_InitLibraryWithConfig(const FPDF_LIBRARY_CONFIG* config);

namespace {

// The library keeps this list's address and reads it from its start until
// its shutdown, and again at every later start, so it lives as long as the
// program. The library only reads it; the record's type asks for non-const
// strings.
const char* const kDefaultFontFolders[] = {
    "SYS:Fonts/_ttf",
    "SYS:MorphOS/Fonts/_ttf",
    nullptr,
};

}  // namespace

// A record with a folder list of its own goes to the library unchanged; a
// null list, or a null record, gets the platform folders in place of the
// library's own defaults.
extern "C" void __wrap_FPDF_InitLibraryWithConfig(const FPDF_LIBRARY_CONFIG* config) {
  if (config && config->m_pUserFontPaths) {
    __real_FPDF_InitLibraryWithConfig(config);
    return;
  }
  // A first-version record carries nothing but the folder list, which is
  // all that a null record stands for.
  FPDF_LIBRARY_CONFIG with_folders{};
  with_folders.version = 1;
  if (config) with_folders = *config;
  with_folders.m_pUserFontPaths = const_cast<const char**>(kDefaultFontFolders);
  __real_FPDF_InitLibraryWithConfig(&with_folders);
}
