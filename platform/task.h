/* Tasks: on this host every thread of the process is a task, and all tasks
 * share the one address space, as on the target. A thread that this layer
 * did not start becomes a task the first time it asks for its own record. */
#ifndef TESSERIN_PLATFORM_TASK_H
#define TESSERIN_PLATFORM_TASK_H

#include "platform/exec_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The entry function of a task; its result is the task's exit code. */
typedef int (*TaskEntry)(int argc, char** argv);

/* Every task started here gets at least this much stack. */
enum { TASK_MIN_STACK = 262144 };

/* With a null name: the calling task's record, the same for the whole life
 * of the thread and different in every other thread. This layer keeps no
 * list of tasks, so a name finds nothing. */
struct Task* FindTask(const char* name);

/* Starts a task that runs entry(argc, argv) on a stack of at least
 * TASK_MIN_STACK bytes. Null when the thread or its stack cannot be had.
 * argv must stay valid until the entry has returned. */
struct Task* StartTask(const char* name, TaskEntry entry, int argc, char** argv);

/* Blocks until a task from StartTask has returned from its entry, frees its
 * record and gives its exit code. Called once per started task. */
int JoinTask(struct Task* task);

/* The name given to StartTask, or "" for a thread that became a task. */
const char* TaskName(const struct Task* task);

#ifdef __cplusplus
}
#endif

#endif
