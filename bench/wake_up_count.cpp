// The link-time wrappers of Wait and GetMsg behind wake_up_count.h. They
// only count, and only for the watched task, then make the real call.
//
// Threads: the watched task writes the counters and the asleep flag; any
// task reads them.
#include "bench/wake_up_count.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ports.h"
#include "platform/signals.h"
#include "platform/task.h"

extern "C" uint32_t __real_Wait(uint32_t signal_set);
extern "C" Message* __real_GetMsg(MsgPort* port);

namespace {

std::atomic<Task*> g_watched{nullptr};
std::atomic<uint64_t> g_wake_ups{0};
std::atomic<uint64_t> g_serving_wake_ups{0};
std::atomic<uint64_t> g_messages{0};
// True while the watched task sleeps in Wait with nothing pending.
std::atomic<bool> g_asleep{false};
// Whether the watched task's current wake-up has taken a message yet.
thread_local bool t_served = false;

bool Watched() { return g_watched.load(std::memory_order_relaxed) == FindTask(nullptr); }

}  // namespace

extern "C" uint32_t __wrap_Wait(uint32_t signal_set) {
  if (!Watched()) return __real_Wait(signal_set);
  // A signal that is already pending makes Wait return at once.
  g_asleep.store((SetSignal(0, 0) & signal_set) == 0);
  const uint32_t received = __real_Wait(signal_set);
  g_asleep.store(false);
  g_wake_ups.fetch_add(1);
  t_served = false;
  return received;
}

extern "C" Message* __wrap_GetMsg(MsgPort* port) {
  Message* message = __real_GetMsg(port);
  if (message && Watched()) {
    g_messages.fetch_add(1);
    if (!t_served) g_serving_wake_ups.fetch_add(1);
    t_served = true;
  }
  return message;
}

void WatchWakeUps(Task* task) { g_watched.store(task); }

WakeUpCount WakeUpsSoFar() {
  return WakeUpCount{g_wake_ups.load(), g_serving_wake_ups.load(), g_messages.load()};
}

bool WaitUntilAsleep() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!g_asleep.load()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}
