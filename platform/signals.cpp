// Signal bits of tasks. A task sleeps on its own 32-bit signal word
// (std::atomic wait, a futex on this host); Signal sets bits and wakes it.
#include "platform/signals.h"

#include "platform/task_record.h"

extern "C" int8_t AllocSignal(int8_t signal_number) {
  Task* task = FindTask(nullptr);
  int bit = signal_number;
  if (bit == -1) {
    // Takes the highest free bit: with 31 and 30 allocated, 29. Bits 0 to 15 are allocated from
    // the start, so an explicit request for one of them fails below.
    for (int b = 31; b >= 16 && bit == -1; --b) {
      if ((task->sig_allocated & (1u << b)) == 0) bit = b;
    }
    if (bit == -1) return -1;
  } else if (bit < 0 || bit > 31 || (task->sig_allocated & (1u << bit))) {
    return -1;
  }
  task->sig_allocated |= 1u << bit;
  // A stale signal on a reused bit would otherwise end the owner's next Wait at once.
  task->sig_received.fetch_and(~(1u << bit), std::memory_order_relaxed);
  return static_cast<int8_t>(bit);
}

extern "C" void FreeSignal(int8_t signal_number) {
  if (signal_number < 16 || signal_number > 31) return;
  FindTask(nullptr)->sig_allocated &= ~(1u << signal_number);
}

extern "C" uint32_t SetSignal(uint32_t new_signals, uint32_t signal_set) {
  std::atomic<uint32_t>& word = FindTask(nullptr)->sig_received;
  uint32_t old = word.load(std::memory_order_relaxed);
  // On failure old is reloaded, so the value returned is the one actually replaced.
  while (!word.compare_exchange_weak(
      old, (old & ~signal_set) | (new_signals & signal_set),
      std::memory_order_acq_rel)) {
  }
  return old;
}

extern "C" void Signal(Task* task, uint32_t signals) {
  task->sig_received.fetch_or(signals, std::memory_order_release);
  task->sig_received.notify_one();
}

extern "C" uint32_t Wait(uint32_t signal_set) {
  std::atomic<uint32_t>& word = FindTask(nullptr)->sig_received;
  for (;;) {
    uint32_t before = word.fetch_and(~signal_set, std::memory_order_acq_rel);
    if (before & signal_set) return before & signal_set;
    // Sleeps only while the word still equals before, so a Signal that lands after the fetch_and
    // wakes it at once.
    word.wait(before, std::memory_order_acquire);
  }
}
