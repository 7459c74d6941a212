// Fuzz target: each input is a sequence of command messages (command_script.h)
// that a client task sends to the real service, a task of this process; a
// crash or a hang of the service is a crash or a time-out of this target.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/client_values.h"
#include "fuzz/command_session.h"
#include "tools/service_task.h"

namespace {

// TESSERIN_FUZZ_LIVE_HANDLES=1 makes every handle word a live handle of its
// kind: for a service that does not survive misused handles, to fuzz the
// rest of what clients can send.
bool LiveHandlesOnly() {
  const char* value = std::getenv("TESSERIN_FUZZ_LIVE_HANDLES");
  return value && std::strcmp(value, "1") == 0;
}

// The service and this task's client of it. Made once and never freed, so
// that no exit path can stop the service under an input.
struct Harness {
  ServiceTask service;
  CommandClient client;
  CommandSession session{client, LiveHandlesOnly()};
};
Harness* g_harness = nullptr;

}  // namespace

// No leak check at exit: the service is never stopped, and what it and the
// library hold stays allocated. The library stops on a failed internal check
// with a trap instruction; without a handler that ends the process
// unreported.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:handle_sigtrap=1"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetFixtureFolder(TESSERIN_FIXTURES);
  g_harness = new Harness;
  if (!g_harness->service.Start() || !g_harness->client.valid()) {
    std::fputs("the service did not start\n", stderr);
    std::abort();
  }
  return 0;
}

// After each input what it left alive is closed, and the service must still
// answer a trivial command.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InputOutcome outcome = g_harness->session.Run(data, size);
  if (!outcome.fault.empty()) {
    std::fprintf(stderr, "*** the service failed: %s\n", outcome.fault.c_str());
    std::abort();
  }
  return 0;
}
