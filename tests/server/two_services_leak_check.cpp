// A program that CTest runs under memcheck: a second service started,
// served and stopped beside the first one reads no memory that the library
// freed and leaves nothing behind. Exit code 0 when every answer was right
// too.
#include <cstdio>
#include <string>

#include "tests/support/two_services.h"

int main() {
  const std::vector<std::string> faults = ServeBesideASecondService(10);
  for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
  return faults.empty() ? 0 : 1;
}
