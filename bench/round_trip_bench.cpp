// One message round trip between two tasks (put, wake, get, reply, wake)
// beside a bare two-thread futex ping-pong, the limit on this OS. Both run
// with the two threads pinned to one CPU, where the figures are stable.
#include <atomic>
#include <thread>

#include "bench/ping_pong.h"
#include "bench/ratio_report.h"
#include "platform/ports.h"
#include "platform/signals.h"
#include "platform/task.h"

namespace {

BENCHMARK(BM_FutexPingPong)->UseRealTime();

void BM_MessageRoundTrip(benchmark::State& state) {
  PinToFirstCpu();
  std::atomic<MsgPort*> service_port{nullptr};
  std::atomic<bool> stop{false};
  std::thread service([&] {
    PinToFirstCpu();
    MsgPort* port = CreateMsgPort();
    service_port.store(port);
    service_port.notify_one();
    const uint32_t mask = (1u << port->mp_SigBit) | SIGBREAKF_CTRL_C;
    for (;;) {
      uint32_t got = Wait(mask);
      while (Message* message = GetMsg(port)) ReplyMsg(message);
      if (got & SIGBREAKF_CTRL_C) break;
    }
    DeleteMsgPort(port);
  });
  service_port.wait(nullptr);
  Task* service_task = service_port.load()->mp_SigTask;
  MsgPort* reply = CreateMsgPort();
  Message message{};
  message.mn_ReplyPort = reply;
  for (auto _ : state) {
    PutMsg(service_port.load(), &message);
    WaitPort(reply);
    GetMsg(reply);
  }
  Signal(service_task, SIGBREAKF_CTRL_C);
  service.join();
  DeleteMsgPort(reply);
}
BENCHMARK(BM_MessageRoundTrip)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  RatioReport report;
  RunWithReport(argc, argv, report);
  report.PrintRatio("BM_MessageRoundTrip/real_time", "BM_FutexPingPong/real_time", 1.5);
  return 0;
}
