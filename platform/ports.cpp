// Message ports, messages and the public port list.
//
// Lock: one recursive exec lock (the host's stand-in for Forbid) guards
// every port's queue and the public port list. PutMsg signals the port's
// task while it still holds the lock: the task cannot delete the port, and
// so cannot end, until the signal has been set.
#include "platform/ports.h"

#include <cstring>
#include <mutex>
#include <new>

#include "platform/signals.h"
#include "platform/task.h"

namespace {

// A function-local static, built on first use, so a caller at any point of start-up finds the lock
// constructed. It is recursive so that Forbid can be held around FindPort and PutMsg, and ReplyMsg
// can call PutMsg, without deadlock.
std::recursive_mutex& ExecLock() {
  static std::recursive_mutex lock;
  return lock;
}

List g_public_ports{};  // guarded by ExecLock()

void AddTail(List& list, Node* node) {
  node->ln_Succ = nullptr;
  node->ln_Pred = list.lh_Tail;
  if (list.lh_Tail) {
    list.lh_Tail->ln_Succ = node;
  } else {
    list.lh_Head = node;
  }
  list.lh_Tail = node;
}

// The node must be in this list; a node at either end moves lh_Head or lh_Tail on to its
// neighbour.
void Remove(List& list, Node* node) {
  if (node->ln_Pred) {
    node->ln_Pred->ln_Succ = node->ln_Succ;
  } else {
    list.lh_Head = node->ln_Succ;
  }
  if (node->ln_Succ) {
    node->ln_Succ->ln_Pred = node->ln_Pred;
  } else {
    list.lh_Tail = node->ln_Pred;
  }
  node->ln_Succ = node->ln_Pred = nullptr;
}

// Inserts before the first node of lower priority.
void Enqueue(List& list, Node* node) {
  // Equal priorities are passed over, so a newcomer goes after them: with 5, 3, 3 queued, a new 3
  // reaches the end and is appended, while a new 4 stops at the first 3 and goes before it.
  Node* next = list.lh_Head;
  while (next && next->ln_Pri >= node->ln_Pri) next = next->ln_Succ;
  if (!next) {
    AddTail(list, node);
    return;
  }
  node->ln_Succ = next;
  node->ln_Pred = next->ln_Pred;
  if (next->ln_Pred) {
    next->ln_Pred->ln_Succ = node;
  } else {
    list.lh_Head = node;
  }
  next->ln_Pred = node;
}

}  // namespace

extern "C" void Forbid(void) { ExecLock().lock(); }
extern "C" void Permit(void) { ExecLock().unlock(); }

extern "C" MsgPort* CreateMsgPort(void) {
  int8_t bit = AllocSignal(-1);
  if (bit == -1) return nullptr;
  // Value-initialised, so the queue is empty and the port has no name until the caller gives one.
  auto* port = new (std::nothrow) MsgPort{};
  if (!port) {
    FreeSignal(bit);
    return nullptr;
  }
  port->mp_Node.ln_Type = NODE_PORT;
  port->mp_SigBit = static_cast<uint8_t>(bit);
  port->mp_SigTask = FindTask(nullptr);
  return port;
}

extern "C" void DeleteMsgPort(MsgPort* port) {
  if (!port) return;
  FreeSignal(static_cast<int8_t>(port->mp_SigBit));
  // Deleting under the lock waits out a PutMsg that is still signalling this port's task.
  Forbid();
  delete port;
  Permit();
}

extern "C" void PutMsg(MsgPort* port, Message* message) {
  std::lock_guard<std::recursive_mutex> hold(ExecLock());
  message->mn_Node.ln_Type = NODE_MESSAGE;
  AddTail(port->mp_MsgList, &message->mn_Node);
  Signal(port->mp_SigTask, 1u << port->mp_SigBit);
}

extern "C" Message* GetMsg(MsgPort* port) {
  std::lock_guard<std::recursive_mutex> hold(ExecLock());
  Node* head = port->mp_MsgList.lh_Head;
  if (!head) return nullptr;
  Remove(port->mp_MsgList, head);
  // The cast holds because the node is the first member of Message.
  return reinterpret_cast<Message*>(head);
}

extern "C" void ReplyMsg(Message* message) {
  std::lock_guard<std::recursive_mutex> hold(ExecLock());
  MsgPort* reply_port = message->mn_ReplyPort;
  if (!reply_port) {
    message->mn_Node.ln_Type = NODE_REPLIED_MESSAGE;
    return;
  }
  // PutMsg marks the message NODE_MESSAGE, so the replied mark must come after it; the recursive
  // lock keeps both steps in one hold.
  PutMsg(reply_port, message);
  message->mn_Node.ln_Type = NODE_REPLIED_MESSAGE;
}

extern "C" Message* WaitPort(MsgPort* port) {
  for (;;) {
    {
      std::lock_guard<std::recursive_mutex> hold(ExecLock());
      if (port->mp_MsgList.lh_Head) {
        return reinterpret_cast<Message*>(port->mp_MsgList.lh_Head);
      }
    }
    // Sleeps with the lock released. A message put after the check has set the port's bit, so Wait
    // returns at once and the loop looks again.
    Wait(1u << port->mp_SigBit);
  }
}

extern "C" void AddPort(MsgPort* port) {
  std::lock_guard<std::recursive_mutex> hold(ExecLock());
  Enqueue(g_public_ports, &port->mp_Node);
}

extern "C" void RemPort(MsgPort* port) {
  std::lock_guard<std::recursive_mutex> hold(ExecLock());
  Remove(g_public_ports, &port->mp_Node);
}

extern "C" MsgPort* FindPort(const char* name) { return FindNextPort(nullptr, name); }

extern "C" MsgPort* FindNextPort(MsgPort* after, const char* name) {
  std::lock_guard<std::recursive_mutex> hold(ExecLock());
  Node* node = after ? after->mp_Node.ln_Succ : g_public_ports.lh_Head;
  for (; node; node = node->ln_Succ) {
    if (node->ln_Name && std::strcmp(node->ln_Name, name) == 0) {
      return reinterpret_cast<MsgPort*>(node);
    }
  }
  return nullptr;
}
