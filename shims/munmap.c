/* munmap: unmaps nothing; fails at once with EINVAL. Prints nothing. */
#include <errno.h>
#include <sys/mman.h>

int munmap(void* addr, size_t len) {
  (void)addr;
  (void)len;
  errno = EINVAL;
  return -1;
}
