// Services side by side in one process, and the service task's own edges.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/two_services.h"
#include "tests/support/watchdog.h"
#include "tools/service_task.h"

namespace {

TEST(TwoServicesTest, TheFirstKeepsServingWhileASecondStartsServesBesideItAndStops) {
  Watchdog watchdog(std::chrono::seconds(60), [] { return "two services side by side"; });
  // Each fault comes back as a string and becomes its own non-fatal failure, so all of them are
  // reported, not only the first.
  for (const std::string& fault : ServeBesideASecondService(200)) ADD_FAILURE() << fault;
}

TEST(ServiceTaskTest, StopWithoutARunningServiceSaysSo) {
  ServiceTask never_started;
  EXPECT_EQ(never_started.Stop(), -1);
  ServiceTask stopped;
  ASSERT_TRUE(stopped.Start());
  EXPECT_EQ(stopped.Stop(), 0);
  // Once stopped, the task counts as not running: a repeated Stop gives -1 and the port reads
  // null.
  EXPECT_EQ(stopped.Stop(), -1);
  EXPECT_EQ(stopped.port(), nullptr);
}

}  // namespace
