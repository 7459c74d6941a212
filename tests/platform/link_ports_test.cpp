#include "platform/link_ports.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/ports.h"
#include "platform/signals.h"

namespace {

TEST(LinkPortsTest, NamedPortIsPublicUntilDeleted) {
  static const char kName[] = "link.ports.test";
  MsgPort* port = CreatePort(kName, 3);
  ASSERT_NE(port, nullptr);
  // Copied: the assertion binds a reference, and the packed field may be misaligned for one.
  const char* name = port->mp_Node.ln_Name;
  EXPECT_EQ(name, kName);  // not copied
  EXPECT_EQ(port->mp_Node.ln_Pri, 3);
  EXPECT_EQ(FindPort(kName), port);
  DeletePort(port);
  EXPECT_EQ(FindPort(kName), nullptr);
}

TEST(LinkPortsTest, UnnamedPortStaysPrivate) {
  MsgPort* port = CreatePort(nullptr, 0);
  ASSERT_NE(port, nullptr);
  // Copied: the assertion binds a reference, and the packed field may be misaligned for one.
  const char* name = port->mp_Node.ln_Name;
  EXPECT_EQ(name, nullptr);
  DeletePort(port);
}

TEST(LinkPortsTest, SecondPortOfOneNameCoexists) {
  MsgPort* one = CreatePort("link.twice", 0);
  MsgPort* two = CreatePort("link.twice", 0);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(FindPort("link.twice"), one);
  DeletePort(one);
  EXPECT_EQ(FindPort("link.twice"), two);
  DeletePort(two);
}

TEST(LinkPortsTest, NoSignalBitLeftGivesNullAndNoPublicPort) {
  std::thread([] {
    while (AllocSignal(-1) != -1) {
    }
    EXPECT_EQ(CreatePort("link.nobit", 0), nullptr);
    EXPECT_EQ(FindPort("link.nobit"), nullptr);
  }).join();
}

}  // namespace
