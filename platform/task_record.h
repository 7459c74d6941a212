// The task record behind struct Task, shared by task.cpp and signals.cpp
// only; nothing above the host layer sees its fields.
#ifndef TESSERIN_PLATFORM_TASK_RECORD_H
#define TESSERIN_PLATFORM_TASK_RECORD_H

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/task.h"

// Bits 0 to 15 are the system's and never handed out by AllocSignal.
inline constexpr uint32_t kSystemSignals = 0x0000FFFFu;

struct Task {
  Node tc_Node{};
  // Written by any task (Signal), cleared by the owner (Wait, SetSignal).
  std::atomic<uint32_t> sig_received{0};
  // Touched only by the owning task.
  uint32_t sig_allocated = kSystemSignals;

  // Host side, set by StartTask before the thread runs and read by JoinTask
  // after it ended.
  std::string name;
  pthread_t thread{};
  TaskEntry entry = nullptr;
  int argc = 0;
  char** argv = nullptr;
  int exit_code = 0;
};

#endif
