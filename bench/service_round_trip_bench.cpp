// One command through the real service beside a bare futex ping-pong, the
// limit on this OS, and the same library call made directly: FPDF_GetPageCount
// with a null handle, which does almost nothing, and with a live one, which
// the service first finds among a thousand live handles. All threads are
// pinned to one CPU: main pins itself before it starts the service, whose
// task inherits the pinning.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/ping_pong.h"
#include "bench/ratio_report.h"
#include "pdf_additions/pdf_library.h"
#include "tools/command_client.h"
#include "tools/remote_library.h"
#include "tools/service_task.h"

namespace {

const std::string kSample = std::string(TESSERIN_SAMPLES) + "/sample.pdf";

void BM_DirectCall(benchmark::State& state) {
  for (auto _ : state) {
    FPDF_DOCUMENT document = nullptr;
    benchmark::DoNotOptimize(document);
    benchmark::DoNotOptimize(FPDF_GetPageCount(document));
  }
}

void TimeRoundTrips(benchmark::State& state, CommandClient& client, CommandMessage message) {
  for (auto _ : state) {
    if (!client.Call(&message)) {
      state.SkipWithError("the service's port is gone");
      break;
    }
    benchmark::DoNotOptimize(ResultInteger(message));
  }
}

void BM_ServiceRoundTrip(benchmark::State& state) {
  CommandClient client;
  TimeRoundTrips(state, client, MakeCommand("FPDF_GetPageCount", {Word(0)}));
}

void BM_ServiceRoundTripLiveDocument(benchmark::State& state) {
  constexpr int kOtherHandles = 1000;
  CommandClient client;
  RemoteLibrary library(client);
  std::vector<FPDF_BITMAP> others;
  for (int i = 0; i < kOtherHandles; ++i) others.push_back(library.BitmapCreate(1, 1, 0));
  FPDF_DOCUMENT document = library.LoadDocument(kSample.c_str());
  if (!document) {
    state.SkipWithError("the sample did not load");
  } else {
    TimeRoundTrips(state, client, MakeCommand("FPDF_GetPageCount", {Word(document)}));
  }
  library.CloseDocument(document);
  for (FPDF_BITMAP bitmap : others) library.BitmapDestroy(bitmap);
}

}  // namespace

BENCHMARK(BM_FutexPingPong)->UseRealTime();
BENCHMARK(BM_DirectCall)->UseRealTime();
BENCHMARK(BM_ServiceRoundTrip)->UseRealTime();
BENCHMARK(BM_ServiceRoundTripLiveDocument)->UseRealTime();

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
  report.PrintRatio("BM_ServiceRoundTripLiveDocument/real_time", "BM_FutexPingPong/real_time", 1.5);
  report.PrintRatio("BM_ServiceRoundTrip/real_time", "BM_DirectCall/real_time");
  const int code = service.Stop();
  std::printf("service exit code: %d\n", code);
  return code;
}
