# The PDF library as Debian ships it inside libreoffice-core-nogui: a shared
# library without a soname and without headers (pdf_additions/pdf_library.h
# declares what we use).
set(PDFIUM_LIBRARY /usr/lib/libreoffice/program/libpdfiumlo.so
    CACHE FILEPATH "The PDF library (libpdfiumlo.so)")
if(NOT EXISTS "${PDFIUM_LIBRARY}")
  message(FATAL_ERROR "${PDFIUM_LIBRARY} not found: run scripts/install-deps.sh first")
endif()
get_filename_component(PDFIUM_LIBRARY_DIR "${PDFIUM_LIBRARY}" DIRECTORY)

add_library(pdfium SHARED IMPORTED GLOBAL)
set_target_properties(pdfium PROPERTIES
  IMPORTED_LOCATION "${PDFIUM_LIBRARY}"
  IMPORTED_NO_SONAME TRUE)
target_link_options(pdfium INTERFACE "LINKER:-rpath,${PDFIUM_LIBRARY_DIR}")
