/*
 * Tests the message ports a task sends to and receives from: first-in first-out queueing, waking
 * the owner through its signal bit, replies routed to a reply port, and public ports looked up by
 * name. A message is a caller-owned struct whose first member is a Message header, and a port
 * queues the header's address, so GetMsg hands back the same pointer that was put. A port created
 * by CreateMsgPort belongs to the calling task and takes one of that task's signal bits. PutMsg
 * sets that bit, so the owner can sleep in Wait or WaitPort until a message is queued. Public
 * ports become visible to FindPort only between AddPort and RemPort, and are deleted only after
 * removal.
 */
#include "platform/ports.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/signals.h"
#include "platform/task.h"

namespace {

// The header must stay the first member: NumberOf turns the Message pointer that GetMsg returns
// back into the whole TestMessage.
struct TestMessage {
  Message header;
  int number;
};

// Zero-initialises the whole struct, so the node fields start clear. A null reply port means that
// ReplyMsg can only mark the message as replied, as the orphan case below shows.
TestMessage MakeMessage(int number, MsgPort* reply_port = nullptr) {
  TestMessage message{};
  message.header.mn_ReplyPort = reply_port;
  message.header.mn_Length = sizeof(TestMessage);
  message.number = number;
  return message;
}

// Reads the payload at the header's address, which works only because the header sits at offset
// zero. It is called only where a message is expected, never on an empty queue's null.
int NumberOf(Message* message) { return reinterpret_cast<TestMessage*>(message)->number; }

TEST(PortsTest, QueueIsFirstInFirstOutAndEmptyGivesNull) {
  MsgPort* port = CreateMsgPort();
  ASSERT_NE(port, nullptr);
  // Copied: the assertion binds a reference, and the packed field may be misaligned for one.
  Task* signalled = port->mp_SigTask;
  // CreateMsgPort ties the port to the calling task's signals, so mp_SigTask equals
  // FindTask(nullptr) in the same thread.
  EXPECT_EQ(signalled, FindTask(nullptr));
  EXPECT_EQ(GetMsg(port), nullptr);

  // The put of c after one get checks that a message added later still queues behind the one
  // already waiting: the order comes out 1, 2, 3 and then null.
  TestMessage a = MakeMessage(1), b = MakeMessage(2), c = MakeMessage(3);
  PutMsg(port, &a.header);
  PutMsg(port, &b.header);
  EXPECT_EQ(NumberOf(GetMsg(port)), 1);
  PutMsg(port, &c.header);
  EXPECT_EQ(NumberOf(GetMsg(port)), 2);
  EXPECT_EQ(NumberOf(GetMsg(port)), 3);
  EXPECT_EQ(GetMsg(port), nullptr);
  DeleteMsgPort(port);
}

TEST(PortsTest, PutMsgSignalsThePortsBit) {
  MsgPort* port = CreateMsgPort();
  ASSERT_NE(port, nullptr);
  // Turns the bit number into a mask, so mp_SigBit 31 gives 0x80000000.
  const uint32_t bit = 1u << port->mp_SigBit;
  TestMessage a = MakeMessage(1);
  PutMsg(port, &a.header);
  // PutMsg has already set the bit, so Wait returns at once in this same thread and no second task
  // is needed.
  EXPECT_EQ(Wait(bit), bit);
  EXPECT_EQ(GetMsg(port), &a.header);
  DeleteMsgPort(port);
}

TEST(PortsTest, ReplyReachesTheReplyPortAndMarksTheMessage) {
  MsgPort* service = CreateMsgPort();
  MsgPort* reply = CreateMsgPort();
  ASSERT_TRUE(service && reply);
  // Every port takes its own signal bit, so the two ports' bits differ.
  EXPECT_NE(service->mp_SigBit, reply->mp_SigBit);

  TestMessage a = MakeMessage(7, reply);
  PutMsg(service, &a.header);
  ReplyMsg(GetMsg(service));
  // WaitPort returns the first queued message without removing it, since the GetMsg after it still
  // receives the same header.
  EXPECT_EQ(WaitPort(reply), &a.header);
  EXPECT_EQ(GetMsg(reply), &a.header);
  EXPECT_EQ(a.header.mn_Node.ln_Type, NODE_REPLIED_MESSAGE);
  EXPECT_EQ(GetMsg(service), nullptr);

  TestMessage orphan = MakeMessage(8);
  ReplyMsg(&orphan.header);  // no reply port: only marked
  EXPECT_EQ(orphan.header.mn_Node.ln_Type, NODE_REPLIED_MESSAGE);
  DeleteMsgPort(reply);
  DeleteMsgPort(service);
}

// Runs in a new thread so the count starts from a task with all sixteen user bits free and the
// main thread's bits stay untouched. Creation fails once no bit is left, so exactly sixteen ports
// are made; deleting one gives its bit back, so one more creation succeeds.
TEST(PortsTest, DeletingAPortGivesItsSignalBitBack) {
  std::thread([] {
    std::vector<MsgPort*> ports;
    while (MsgPort* port = CreateMsgPort()) ports.push_back(port);
    EXPECT_EQ(ports.size(), 16u);
    DeleteMsgPort(ports.back());
    ports.back() = CreateMsgPort();
    EXPECT_NE(ports.back(), nullptr);
    for (MsgPort* port : ports) DeleteMsgPort(port);
  }).join();
}

TEST(PortsTest, PublicPortsAreFoundByNameByPriorityThenAge) {
  MsgPort* low = CreateMsgPort();
  MsgPort* first = CreateMsgPort();
  MsgPort* second = CreateMsgPort();
  // All three ports share one name, so lookup order alone decides which one is found.
  low->mp_Node.ln_Name = first->mp_Node.ln_Name = second->mp_Node.ln_Name = "ports.test";
  low->mp_Node.ln_Pri = -5;
  AddPort(low);
  AddPort(first);
  AddPort(second);
  // Low, given priority -5, ranks behind the other two; of those, which share a priority, the one
  // added earlier is found first.
  EXPECT_EQ(FindPort("ports.test"), first);
  // A name is matched whole, so a prefix finds nothing.
  EXPECT_EQ(FindPort("ports.tes"), nullptr);
  // The rest of the same name, in the same order, past a port of another.
  MsgPort* other = CreateMsgPort();
  other->mp_Node.ln_Name = "ports.other";
  AddPort(other);
  // From null the search starts at the list's head; from a port it continues after that port and
  // skips ports of another name.
  EXPECT_EQ(FindNextPort(nullptr, "ports.test"), first);
  EXPECT_EQ(FindNextPort(first, "ports.test"), second);
  EXPECT_EQ(FindNextPort(second, "ports.test"), low);
  EXPECT_EQ(FindNextPort(low, "ports.test"), nullptr);
  RemPort(other);
  DeleteMsgPort(other);
  RemPort(first);
  EXPECT_EQ(FindPort("ports.test"), second);
  RemPort(second);
  EXPECT_EQ(FindPort("ports.test"), low);
  RemPort(low);
  EXPECT_EQ(FindPort("ports.test"), nullptr);
  // Each port was removed from the public list before it is deleted.
  for (MsgPort* port : {low, first, second}) DeleteMsgPort(port);
}

// Four client tasks each send 2000 numbered messages to a public service port and expect every
// reply back in the order sent, while this thread serves them all.
TEST(PortsTest, ManyClientTasksGetEveryReplyInOrder) {
  MsgPort* service = CreateMsgPort();
  service->mp_Node.ln_Name = "ports.exchange";
  AddPort(service);
  constexpr int kClients = 4;
  constexpr int kMessages = 2000;

  std::vector<std::thread> clients;
  std::vector<int> failures(kClients, 0);
  for (int c = 0; c < kClients; ++c) {
    // Each client creates its reply port in its own thread, so that port's signal bit belongs to
    // the client's task and its WaitPort sleeps on it.
    clients.emplace_back([&, c] {
      MsgPort* reply = CreateMsgPort();
      // The port queues pointers into this vector, so it stays alive and is never resized until
      // every reply has come back.
      std::vector<TestMessage> messages(kMessages);
      for (int i = 0; i < kMessages; ++i) {
        messages[i] = MakeMessage(i, reply);
        Forbid();
        PutMsg(FindPort("ports.exchange"), &messages[i].header);
        Permit();
      }
      for (int i = 0; i < kMessages; ++i) {
        WaitPort(reply);
        // Each client writes only its own element of failures, so the clients never write the same
        // int.
        if (NumberOf(GetMsg(reply)) != i) ++failures[c];
      }
      // After 2000 replies no extra message may remain.
      if (GetMsg(reply) != nullptr) ++failures[c];
      DeleteMsgPort(reply);
    });
  }
  const uint32_t bit = 1u << service->mp_SigBit;
  // One Wait can cover several queued messages, so each wake-up drains the queue until GetMsg
  // gives null; the loop ends after kClients times kMessages, 8000, replies.
  for (int served = 0; served < kClients * kMessages;) {
    Wait(bit);
    while (Message* message = GetMsg(service)) {
      ReplyMsg(message);
      ++served;
    }
  }
  for (auto& client : clients) client.join();
  for (int c = 0; c < kClients; ++c) EXPECT_EQ(failures[c], 0) << "client " << c;
  RemPort(service);
  DeleteMsgPort(service);
}

}  // namespace
