/* Start-up of an executable: what runs around a task's entry function
 * between the process's main and its exit. */
#ifndef TESSERIN_PLATFORM_STARTUP_H
#define TESSERIN_PLATFORM_STARTUP_H

#include "platform/task.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Runs entry(argc, argv) as the main task, on a stack of at least
 * TASK_MIN_STACK bytes, and gives its result as the exit code. SIGINT and
 * SIGTERM reach the main task as CTRL-C, whatever the program does with the
 * C library's SIGINT: in a program linked with the start-up, signal(SIGINT,
 * ...) keeps that disposition apart and leaves the process's alone. An
 * uncaught exception or abort() ends the process with exit code 20 after a
 * notice on standard error; so does a main task that cannot be started.
 * Call it once, from main, before any thread starts. */
int RunStartup(TaskEntry entry, int argc, char** argv);

#ifdef __cplusplus
}
#endif

#endif
