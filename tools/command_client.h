// A client's side of the command protocol: a reply port in the calling task,
// and sending messages to the service's public port.
#ifndef TESSERIN_TOOLS_COMMAND_CLIENT_H
#define TESSERIN_TOOLS_COMMAND_CLIENT_H

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "server/command_message.h"

struct MsgPort;

class CommandClient {
 public:
  // Makes a reply port of the calling task; use the client from that task.
  // Without a service port, messages go to the public port of the name that
  // each send gives, looked up at that send. With one (ServiceTask::port(),
  // to reach a service that runs beside others of the same name), they go to
  // that port, which the caller keeps running until its last reply.
  explicit CommandClient(MsgPort* service_port = nullptr);
  ~CommandClient();
  CommandClient(const CommandClient&) = delete;
  CommandClient& operator=(const CommandClient&) = delete;

  // False when the task has no signal bit left for a reply port.
  bool valid() const { return reply_port_ != nullptr; }

  // Puts the message on this client's service port, or else on the public
  // port of that name, with this client's reply port; a public port cannot
  // vanish between finding it and the put. False, with nothing sent, when no
  // such port is public.
  bool Send(CommandMessage* message, const char* port_name = kServicePortName);

  // Sleeps until a message comes back to this client and takes it.
  CommandMessage* WaitReply();

  // Send, then wait for the reply. Only for a client with nothing else on
  // the way.
  bool Call(CommandMessage* message, const char* port_name = kServicePortName);

 private:
  MsgPort* reply_port_;
  MsgPort* service_port_;
};

// An argument word holding a pointer, a handle or an integer.
template <typename T>
ArgumentWord Word(T value) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<ArgumentWord>(value);
  } else {
    return static_cast<ArgumentWord>(static_cast<intptr_t>(value));
  }
}

// A message for the named command with its first argument words; the rest,
// cm_Result and the reserved words are zero.
CommandMessage MakeCommand(const char* name, std::initializer_list<ArgumentWord> words = {});

// The message's cm_Result: the address of the slot that the command wrote,
// or what the client left there. A copy, because the packed field may lie
// where no reference to a pointer can.
inline void* ResultAddress(const CommandMessage& message) { return message.cm_Result; }

// The value in the slot that cm_Result points at, read right after the reply.
inline const void* ResultPointer(const CommandMessage& message) {
  return *static_cast<const void* const*>(message.cm_Result);
}
inline int32_t ResultInteger(const CommandMessage& message) {
  return *static_cast<const int32_t*>(message.cm_Result);
}
inline double ResultDouble(const CommandMessage& message) {
  return *static_cast<const double*>(message.cm_Result);
}

#endif
