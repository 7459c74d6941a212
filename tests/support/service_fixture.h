// A test fixture that runs the real service as a task of the test process
// and talks to it through its public port from the test's own task.
#ifndef TESSERIN_TESTS_SUPPORT_SERVICE_FIXTURE_H
#define TESSERIN_TESTS_SUPPORT_SERVICE_FIXTURE_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "tools/command_client.h"
#include "tools/remote_library.h"
#include "tools/service_task.h"

class ServiceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.Start());
    client_ = std::make_unique<CommandClient>();
    ASSERT_TRUE(client_->valid());
    library_ = std::make_unique<RemoteLibrary>(*client_);
  }

  void TearDown() override {
    library_.reset();
    client_.reset();
    if (service_.task()) {
      EXPECT_EQ(service_.Stop(), 0);
    }
  }

  // Sends one command and waits for its reply; the message as it came back.
  CommandMessage Call(const char* name, std::initializer_list<ArgumentWord> words = {}) {
    CommandMessage message = MakeCommand(name, words);
    EXPECT_TRUE(client_->Call(&message));
    return message;
  }

  ServiceTask service_;
  std::unique_ptr<CommandClient> client_;
  // Typed calls through client_.
  std::unique_ptr<RemoteLibrary> library_;
};

#endif
