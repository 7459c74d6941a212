// Sending command messages and taking their replies.
#include "tools/command_client.h"

#include <algorithm>

#include "platform/ports.h"

CommandClient::CommandClient(MsgPort* service_port)
    : reply_port_(CreateMsgPort()), service_port_(service_port) {}

CommandClient::~CommandClient() { DeleteMsgPort(reply_port_); }

// The reply port and length are set on every send, so a message made by MakeCommand can go as it
// is. With a service port the name is never looked up, and port_name goes unused.
bool CommandClient::Send(CommandMessage* message, const char* port_name) {
  message->cm_Message.mn_ReplyPort = reply_port_;
  message->cm_Message.mn_Length = sizeof(CommandMessage);
  Forbid();
  MsgPort* port = service_port_ ? service_port_ : FindPort(port_name);
  if (port) PutMsg(port, &message->cm_Message);
  Permit();
  return port != nullptr;
}

CommandMessage* CommandClient::WaitReply() {
  WaitPort(reply_port_);
  return reinterpret_cast<CommandMessage*>(GetMsg(reply_port_));
}

// The message that WaitReply returns is dropped: with nothing else on the way it is this one, so
// the reply is read from *message.
bool CommandClient::Call(CommandMessage* message, const char* port_name) {
  if (!Send(message, port_name)) return false;
  WaitReply();
  return true;
}

// Words past kArgumentWords are dropped without notice.
CommandMessage MakeCommand(const char* name, std::initializer_list<ArgumentWord> words) {
  CommandMessage message{};
  message.cm_Command = name;
  int k = 0;
  for (ArgumentWord word : words) {
    if (k == kArgumentWords) break;
    message.cm_Args[k++] = word;
  }
  return message;
}
