// A program that CTest runs under memcheck: every misused handle of the
// service tests, and pages used and closed after their document, with no
// read of freed memory and nothing left behind. Exit code 0 when every
// answer was right too.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/handle_misuse.h"
#include "tools/command_client.h"
#include "tools/remote_library.h"
#include "tools/service_task.h"

namespace {

bool Report(const std::vector<std::string>& faults) {
  for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
  return faults.empty();
}

}  // namespace

int main() {
  ServiceTask service;
  if (!service.Start()) return 2;
  bool right = true;
  {
    CommandClient client;
    {
      MisuseScene scene(client);
      for (const MisuseCase& misuse : HandleMisuseCases()) {
        right = Report(scene.Run(misuse)) && right;
        right = Report(scene.ServeANewClient()) && right;
      }
    }
    RemoteLibrary library(client);
    right = Report(UsePagesAfterTheirDocumentCloses(library)) && right;
  }
  if (service.Stop() != 0) return 3;
  return right ? 0 : 1;
}
