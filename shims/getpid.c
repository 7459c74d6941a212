/* getpid: the calling task's address stands in for the process id (its low
 * bits where a pointer is wider than pid_t). Prints nothing; errno is not
 * touched. */
#include <stdint.h>
#include <unistd.h>

#include "platform/task.h"

pid_t getpid(void) {
  return (pid_t)(uintptr_t)FindTask(NULL);
}
