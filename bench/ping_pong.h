// What the message benchmarks measure against: a bare two-thread futex
// ping-pong, the cheapest blocking hand-off and reply on this OS, and the
// pinning that makes such figures stable.
#ifndef TESSERIN_BENCH_PING_PONG_H
#define TESSERIN_BENCH_PING_PONG_H

#include <benchmark/benchmark.h>
#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>

// Pins the calling thread to CPU 0. Threads it starts afterwards inherit
// the pinning.
inline void PinToFirstCpu() {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(0, &set);
  sched_setaffinity(0, sizeof set, &set);
}

inline void FutexWait(std::atomic<int>* word, int expected) {
  syscall(SYS_futex, reinterpret_cast<int*>(word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr,
          0);
}

inline void FutexWake(std::atomic<int>* word) {
  syscall(SYS_futex, reinterpret_cast<int*>(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

// Turn-taking on one word: 0 is the pinger's turn, 1 the ponger's, 2 stop.
inline void BM_FutexPingPong(benchmark::State& state) {
  PinToFirstCpu();
  std::atomic<int> turn{0};
  std::thread ponger([&] {
    PinToFirstCpu();
    for (;;) {
      int seen;
      while ((seen = turn.load()) == 0) FutexWait(&turn, 0);
      if (seen == 2) return;
      turn.store(0);
      FutexWake(&turn);
    }
  });
  for (auto _ : state) {
    turn.store(1);
    FutexWake(&turn);
    while (turn.load() == 1) FutexWait(&turn, 1);
  }
  turn.store(2);
  FutexWake(&turn);
  ponger.join();
}

#endif
