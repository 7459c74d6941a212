// Counts the wake-ups of one task from outside its code: the benchmark that
// links wake_up_count.cpp wraps exec's Wait and GetMsg at link time
// (GNU ld --wrap), so the service's unchanged calls pass through here.
#ifndef TESSERIN_BENCH_WAKE_UP_COUNT_H
#define TESSERIN_BENCH_WAKE_UP_COUNT_H

#include <cstdint>

struct Task;

struct WakeUpCount {
  // Returns from Wait.
  uint64_t wake_ups = 0;
  // Wake-ups after which at least one message was taken off a port.
  uint64_t serving_wake_ups = 0;
  // Messages taken off ports.
  uint64_t messages = 0;
};

// Starts counting the calls made by this task; null stops counting.
void WatchWakeUps(Task* task);

// The counts so far, read by any task.
WakeUpCount WakeUpsSoFar();

// Waits until the watched task is about to sleep in Wait with nothing
// pending, so that every wake-up it owed so far has been counted. False
// when that took longer than a second.
bool WaitUntilAsleep();

#endif
