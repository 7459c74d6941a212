/* fsync: writes nothing out, whatever the descriptor; leaves a warning line
 * on standard output and reports success. errno is not touched. */
#include <stdio.h>
#include <unistd.h>

int fsync(int fd) {
  (void)fd;
  puts("*** WARNING: fsync() called");
  return 0;
}
