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

// Of the public ports of the service's name, the one that the task made.
MsgPort* PortOf(Task* task) {
  Forbid();
  MsgPort* port = FindPort(kServicePortName);
  while (port && port->mp_SigTask != task) port = FindNextPort(port, kServicePortName);
  Permit();
  return port;
}

// The service makes its port public as its first step; a client can only
// look for it. Other services of the same name may be public already.
MsgPort* WaitForPort(Task* task, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (MsgPort* port = PortOf(task)) return port;
    if (std::chrono::steady_clock::now() > deadline) return nullptr;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// The service starts its library after its port is public and serves its
// first batch only after that: one reply means the library is ready, and a
// caller that also calls the library directly no longer races its start.
// Closing a null document runs nothing and writes nothing.
bool WaitForFirstReply(MsgPort* port) {
  CommandClient client(port);
  CommandMessage message = MakeCommand("FPDF_CloseDocument", {Word(0)});
  return client.valid() && client.Call(&message);
}

}  // namespace

ServiceTask::~ServiceTask() { Stop(); }

bool ServiceTask::Start() {
  task_ = StartTask("tesserin", ServerMain, 0, nullptr);
  if (!task_) return false;
  port_ = WaitForPort(task_, std::chrono::seconds(5));
  if (port_ && WaitForFirstReply(port_)) return true;
  Stop();
  return false;
}

int ServiceTask::Stop() {
  if (!task_) return -1;
  Signal(task_, SIGBREAKF_CTRL_C);
  int code = JoinTask(task_);
  task_ = nullptr;
  port_ = nullptr;
  return code;
}
