// The platform's font folders for a library started without a folder list of
// its own: a link-time wrapper of FPDF_InitLibraryWithConfig.
#include "pdf_additions/pdf_library.h"
#include "pdf_additions/real_functions.h"

namespace {

// The library keeps this list's address while it runs and is given it again
// at every start, so the list lives as long as the program. The library only
// reads it; the record's type merely lacks the const.
const char* const kDefaultFontFolders[] = {
    "SYS:Fonts/_ttf",
    "SYS:MorphOS/Fonts/_ttf",
    nullptr,
};

}  // namespace

// A record with a folder list of its own goes to the library unchanged. A
// null list, or a null record, gets the platform folders in place of the
// library's own defaults; the copy holds the fields that pdf_library.h
// declares, which are all that this system's records have.
extern "C" void __wrap_FPDF_InitLibraryWithConfig(const FPDF_LIBRARY_CONFIG* config) {
  if (config && config->m_pUserFontPaths) {
    __real_FPDF_InitLibraryWithConfig(config);
    return;
  }
  // A null record stands for nothing but the absent folder list, which is
  // what a first-version record holds.
  FPDF_LIBRARY_CONFIG with_folders = config ? *config : FPDF_LIBRARY_CONFIG{1, nullptr, nullptr, 0};
  with_folders.m_pUserFontPaths = const_cast<const char**>(kDefaultFontFolders);
  __real_FPDF_InitLibraryWithConfig(&with_folders);
}
