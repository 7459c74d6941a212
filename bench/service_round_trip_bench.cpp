// One command through the real service (FPDF_GetPageCount with a null
// handle, which does almost nothing) beside a bare futex ping-pong, the
// limit on this OS, and the same library call made directly. All threads are
// pinned to one CPU: main pins itself before it starts the service, whose
// task inherits the pinning.
#include <cstdio>

#include "bench/ping_pong.h"
#include "bench/ratio_report.h"
#include "pdf_additions/pdf_library.h"
#include "tools/command_client.h"
#include "tools/service_task.h"

namespace {

void BM_DirectCall(benchmark::State& state) {
  for (auto _ : state) {
    FPDF_DOCUMENT document = nullptr;
    benchmark::DoNotOptimize(document);
    benchmark::DoNotOptimize(FPDF_GetPageCount(document));
  }
}

void BM_ServiceRoundTrip(benchmark::State& state) {
  CommandClient client;
  CommandMessage message = MakeCommand("FPDF_GetPageCount", {Word(0)});
  for (auto _ : state) {
    if (!client.Call(&message)) {
      state.SkipWithError("the service's port is gone");
      break;
    }
    benchmark::DoNotOptimize(ResultInteger(message));
  }
}

}  // namespace

BENCHMARK(BM_FutexPingPong)->UseRealTime();
BENCHMARK(BM_DirectCall)->UseRealTime();
BENCHMARK(BM_ServiceRoundTrip)->UseRealTime();

int main(int argc, char** argv) {
  PinToFirstCpu();
  ServiceTask service;
  if (!service.Start()) {
    std::fputs("the service did not start\n", stderr);
    return 1;
  }
  RatioReport report;
  RunWithReport(argc, argv, report);
  report.PrintRatio("BM_ServiceRoundTrip/real_time", "BM_FutexPingPong/real_time", 1.5);
  report.PrintRatio("BM_ServiceRoundTrip/real_time", "BM_DirectCall/real_time");
  const int code = service.Stop();
  std::printf("service exit code: %d\n", code);
  return code;
}
