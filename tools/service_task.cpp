// Starting and stopping the in-process service.
#include "tools/service_task.h"

#include <chrono>
#include <thread>

#include "platform/ports.h"
#include "platform/signals.h"
#include "platform/task.h"
#include "server/command_message.h"
#include "server/server_main.h"
#include "tools/command_client.h"

namespace {

// The service makes its port public as its first step; a client can only
// look for it.
bool WaitForPort(Task* task, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    Forbid();
    MsgPort* port = FindPort(kServicePortName);
    bool found = port && port->mp_SigTask == task;
    Permit();
    if (found) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// The service starts its library after its port is public and serves its
// first batch only after that: one reply means the library is ready, and a
// caller that also calls the library directly no longer races its start.
// Closing a null document runs nothing and writes nothing.
bool WaitForFirstReply() {
  CommandClient client;
  CommandMessage message = MakeCommand("FPDF_CloseDocument", {Word(0)});
  return client.valid() && client.Call(&message);
}

}  // namespace

ServiceTask::~ServiceTask() {
  if (task_) Stop();
}

bool ServiceTask::Start() {
  task_ = StartTask("tesserin", ServerMain, 0, nullptr);
  if (!task_) return false;
  if (WaitForPort(task_, std::chrono::seconds(5)) && WaitForFirstReply()) return true;
  Stop();
  return false;
}

int ServiceTask::Stop() {
  Signal(task_, SIGBREAKF_CTRL_C);
  int code = JoinTask(task_);
  task_ = nullptr;
  return code;
}
