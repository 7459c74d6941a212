// The service task: start, wait, serve batches, stop.
//
// Ownership: the task owns its port from CreatePort to DeletePort. Messages
// belong to their clients; the task only writes cm_Result (in the dispatch)
// and replies each message exactly once.
#include "server/server_main.h"

#include <csignal>
#include <cstdint>

#include "pdf_additions/pdf_library.h"
#include "platform/link_ports.h"
#include "platform/ports.h"
#include "platform/signals.h"
#include "server/command_message.h"
#include "server/dispatch.h"
#include "server/library_users.h"

namespace {

// Runs every message on the port, those that arrive meanwhile included.
// Signals are not looked at until the port is empty.
void ServeBatch(MsgPort* port) {
  while (Message* message = GetMsg(port)) {
    {
      LibraryTurn turn;
      DispatchCommand(reinterpret_cast<CommandMessage*>(message));
    }
    ReplyMsg(message);
  }
}

}  // namespace

void ReplyUnrun(MsgPort* port) {
  while (Message* message = GetMsg(port)) ReplyMsg(message);
}

int ServerMain(int, char**) {
  // The C library turns a CTRL-C that it notices during file I/O into
  // SIGINT, which must not end the task in the middle of a command.
  std::signal(SIGINT, SIG_IGN);

  MsgPort* port = CreatePort(kServicePortName, 0);
  if (!port) return 0;

  FPDF_LIBRARY_CONFIG config{};
  config.version = 2;
  config.m_pUserFontPaths = nullptr;
  config.m_pIsolate = nullptr;
  config.m_v8EmbedderSlot = 0;
  JoinLibrary(&config);

  const uint32_t port_signal = 1u << port->mp_SigBit;
  const uint32_t wait_mask = port_signal | SIGBREAKF_CTRL_C;
  for (;;) {
    const uint32_t received = Wait(wait_mask);
    if (received & port_signal) ServeBatch(port);
    if (received & SIGBREAKF_CTRL_C) break;
  }

  ReplyUnrun(port);
  LeaveLibrary();
  // A client may have found the port while the library shut down; with the
  // port list held still, nothing can arrive between this last reply and
  // the port leaving the list.
  Forbid();
  ReplyUnrun(port);
  DeletePort(port);
  Permit();
  return 0;
}
