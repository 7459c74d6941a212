// getpid: the calling task's address, the same on every call from one task
// and different in another task; prints nothing and keeps errno.
#include "platform/task.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

pid_t AsProcessId(Task* task) { return static_cast<pid_t>(reinterpret_cast<std::uintptr_t>(task)); }

pid_t g_other_first = 0;
pid_t g_other_second = 0;
pid_t g_other_task = 0;

int RecordProcessIds(int, char**) {
  g_other_first = getpid();
  g_other_second = getpid();
  g_other_task = AsProcessId(FindTask(nullptr));
  return 0;
}

TEST(GetpidTest, IsTheCallingTasksAddressStableInOneTask) {
  testing::internal::CaptureStdout();
  errno = 4711;
  pid_t first = getpid();
  pid_t second = getpid();
  int errno_after = errno;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(errno_after, 4711);
  EXPECT_NE(first, 0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first, AsProcessId(FindTask(nullptr)));
}

TEST(GetpidTest, DiffersInAnotherTask) {
  pid_t mine = getpid();
  Task* task = StartTask("other", RecordProcessIds, 0, nullptr);
  ASSERT_NE(task, nullptr);
  ASSERT_EQ(JoinTask(task), 0);
  EXPECT_NE(g_other_first, 0);
  EXPECT_EQ(g_other_second, g_other_first);
  EXPECT_EQ(g_other_first, g_other_task);
  EXPECT_NE(g_other_first, mine);
}

}  // namespace
