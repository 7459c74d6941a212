// The link library's CreatePort and DeletePort over the exec port calls.
#include "platform/link_ports.h"

#include "platform/ports.h"

extern "C" MsgPort* CreatePort(const char* name, int8_t priority) {
  MsgPort* port = CreateMsgPort();
  if (!port) return nullptr;
  port->mp_Node.ln_Pri = priority;
  if (name) {
    port->mp_Node.ln_Name = name;
    AddPort(port);
  }
  return port;
}

extern "C" void DeletePort(MsgPort* port) {
  if (port->mp_Node.ln_Name) RemPort(port);
  DeleteMsgPort(port);
}
