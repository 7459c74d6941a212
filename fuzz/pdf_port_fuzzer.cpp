// Fuzz target: each input's bytes become a PDF file that the real service,
// a task of this process, loads, counts, opens page by page, renders and
// closes through its port (tools/document_probe.h). A crash or a hang of the
// service is a crash or a time-out of this target.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/command_client.h"
#include "tools/document_probe.h"
#include "tools/remote_library.h"
#include "tools/service_task.h"

namespace {

// The service and this task's client of it. Made once and never freed, so
// that no exit path can stop the service under a probe.
struct Harness {
  ServiceTask service;
  CommandClient client;
  RemoteLibrary library{client};
  std::string path;
};
Harness* g_harness = nullptr;

void RemoveInputFile() { std::remove(g_harness->path.c_str()); }

}  // namespace

// The library stops on a failed internal check with a trap instruction;
// without a handler that ends the process unreported.
extern "C" const char* __asan_default_options() { return "handle_sigtrap=1"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_harness = new Harness;
  if (!g_harness->service.Start() || !g_harness->client.valid()) {
    std::fputs("the service did not start\n", stderr);
    std::abort();
  }
  const char* folder = std::getenv("TMPDIR");
  std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/tesserin-fuzz-XXXXXX.pdf";
  const int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) std::abort();
  close(fd);
  g_harness->path = pattern;
  std::atexit(RemoveInputFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(g_harness->path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  ProbeDocument(g_harness->library, g_harness->path.c_str());
  if (!g_harness->library.reachable()) std::abort();
  return 0;
}
