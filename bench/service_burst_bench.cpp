// A burst of 1,000 command messages queued on the service's port at once
// (FPDF_GetPageCount with a null handle each): messages per second, and how
// many wake-ups of the service task it took, counted by wrapping its Wait and
// GetMsg at link time. The client queues the burst under Forbid, as a client
// on the target would, so the service sees all of it when it first looks.
// Pinned to one CPU like the round-trip benchmark; the target has one.
#include <cstdio>
#include <vector>

#include "bench/ping_pong.h"
#include "bench/ratio_report.h"
#include "bench/wake_up_count.h"
#include "platform/ports.h"
#include "tools/command_client.h"
#include "tools/service_task.h"

namespace {

constexpr int kBurst = 1000;

void BM_ServiceBurst(benchmark::State& state) {
  CommandClient client;
  std::vector<CommandMessage> burst(kBurst, MakeCommand("FPDF_GetPageCount", {Word(0)}));
  uint64_t serving_wake_ups = 0;
  uint64_t wake_ups = 0;
  uint64_t messages = 0;
  for (auto _ : state) {
    const WakeUpCount before = WakeUpsSoFar();
    Forbid();
    for (CommandMessage& message : burst) client.Send(&message);
    Permit();
    for (int i = 0; i < kBurst; ++i) client.WaitReply();

    state.PauseTiming();
    if (!WaitUntilAsleep()) state.SkipWithError("the service did not go back to sleep");
    const WakeUpCount after = WakeUpsSoFar();
    serving_wake_ups += after.serving_wake_ups - before.serving_wake_ups;
    wake_ups += after.wake_ups - before.wake_ups;
    messages += after.messages - before.messages;
    state.ResumeTiming();
  }
  const double bursts = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kBurst);
  state.counters["serving_wakeups"] = serving_wake_ups / bursts;
  state.counters["all_wakeups"] = wake_ups / bursts;
  state.counters["msgs_taken"] = messages / bursts;
}

void BM_ServiceOneByOne(benchmark::State& state) {
  CommandClient client;
  CommandMessage message = MakeCommand("FPDF_GetPageCount", {Word(0)});
  for (auto _ : state) {
    for (int i = 0; i < kBurst; ++i) client.Call(&message);
  }
  state.SetItemsProcessed(state.iterations() * kBurst);
}

}  // namespace

BENCHMARK(BM_ServiceBurst)->UseRealTime();
BENCHMARK(BM_ServiceOneByOne)->UseRealTime();

int main(int argc, char** argv) {
  PinToFirstCpu();
  ServiceTask service;
  if (!service.Start()) {
    std::fputs("the service did not start\n", stderr);
    return 1;
  }
  // From here on each of its Waits is counted; one command moves it from its
  // first, uncounted Wait into a counted one.
  WatchWakeUps(service.task());
  {
    CommandClient client;
    CommandMessage message = MakeCommand("FPDF_GetPageCount", {Word(0)});
    client.Call(&message);
  }
  if (!WaitUntilAsleep()) {
    std::fputs("the service did not go to sleep\n", stderr);
    return 1;
  }
  RatioReport report;
  RunWithReport(argc, argv, report);
  report.PrintRatio("BM_ServiceBurst/real_time", "BM_ServiceOneByOne/real_time");
  WatchWakeUps(nullptr);
  const int code = service.Stop();
  std::printf("service exit code: %d\n", code);
  return code;
}
