/*
 * Tests tasks: FindTask(nullptr) gives the calling thread's own task, a different one for every
 * thread; StartTask runs an entry function with argc and argv under a name on a new thread, and
 * JoinTask waits for it and returns the entry's result.
 */
#include "platform/task.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <thread>

namespace {

// Encodes argc in the result, so two arguments give 20 and show that argc reached the entry.
int ReturnArgumentCount(int argc, char**) { return argc * 10; }

Task* g_seen_task = nullptr;
size_t g_seen_stack = 0;

// Records its task and stack size in globals, the entry's only way out besides its result; they
// are read after JoinTask has returned.
int RecordTaskAndStack(int, char**) {
  g_seen_task = FindTask(nullptr);
  pthread_attr_t attr;
  pthread_getattr_np(pthread_self(), &attr);
  pthread_attr_getstacksize(&attr, &g_seen_stack);
  pthread_attr_destroy(&attr);
  return 0;
}

TEST(TaskTest, FindTaskIsStableInOneThreadAndDistinctBetweenThreads) {
  Task* mine = FindTask(nullptr);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(FindTask(nullptr), mine);

  Task* other = nullptr;
  std::thread([&] { other = FindTask(nullptr); }).join();
  EXPECT_NE(other, nullptr);
  EXPECT_NE(other, mine);
}

// A name given to FindTask finds no task.
TEST(TaskTest, NamedLookupFindsNothing) { EXPECT_EQ(FindTask("anything"), nullptr); }

TEST(TaskTest, StartedTaskGivesItsExitCode) {
  char arg0[] = "a";
  char arg1[] = "b";
  char* argv[] = {arg0, arg1, nullptr};
  Task* task = StartTask("worker", ReturnArgumentCount, 2, argv);
  ASSERT_NE(task, nullptr);
  EXPECT_STREQ(TaskName(task), "worker");
  EXPECT_EQ(JoinTask(task), 20);
}

TEST(TaskTest, StartedTaskIsItsOwnTaskOnAtLeastTheMinimumStack) {
  Task* task = StartTask("stack", RecordTaskAndStack, 0, nullptr);
  ASSERT_NE(task, nullptr);
  Task* started = task;
  EXPECT_EQ(JoinTask(task), 0);
  EXPECT_EQ(g_seen_task, started);
  // The started thread's stack is at least TASK_MIN_STACK bytes.
  EXPECT_GE(g_seen_stack, static_cast<size_t>(TASK_MIN_STACK));
}

}  // namespace
