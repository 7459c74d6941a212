# GoogleTest: the host's installed package, or, when cross-compiling, Debian's
# googletest sources built with the cross compiler (the host's libraries
# cannot link into target programs).
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest REQUIRED)
  return()
endif()

set(TESSERIN_GTEST_SOURCE_DIR /usr/src/googletest
    CACHE PATH "GoogleTest sources built for the cross target")
if(NOT EXISTS "${TESSERIN_GTEST_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "${TESSERIN_GTEST_SOURCE_DIR} not found: run scripts/install-deps.sh first")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TESSERIN_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Their own warning flags apply; ours (with -Werror) are for our code.
set_property(TARGET gtest gtest_main PROPERTY COMPILE_OPTIONS "")
