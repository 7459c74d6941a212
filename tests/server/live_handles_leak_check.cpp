// A program that CTest runs under memcheck: every misused handle of the
// service tests, and pages used and closed after their document, with no
// read of freed memory and nothing left behind; then loads of paths that are
// not regular files, with nothing read for them. Exit code 0 when every
// answer was right too.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/handle_misuse.h"
#include "tests/support/non_file_paths.h"
#include "tools/command_client.h"
#include "tools/remote_library.h"
#include "tools/service_task.h"

namespace {

bool Report(const std::vector<std::string>& faults) {
  for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
  return faults.empty();
}

std::vector<std::string> LoadPathsThatAreNotFiles(RemoteLibrary& library) {
  std::vector<std::string> faults;
  NonFilePaths paths;
  for (const NonFilePath& path : paths.all()) {
    if (library.LoadDocument(path.path.c_str())) {
      faults.push_back(std::string("the ") + path.kind + " gave a document");
    }
  }
  return faults;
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
    right = Report(LoadPathsThatAreNotFiles(library)) && right;
  }
  if (service.Stop() != 0) return 3;
  return right ? 0 : 1;
}
