/* madvise: takes no advice; fails at once with EINVAL. Prints nothing. */
#include <errno.h>
#include <sys/mman.h>

int madvise(void* addr, size_t len, int advice) {
  (void)addr;
  (void)len;
  (void)advice;
  errno = EINVAL;
  return -1;
}
