/* mmap: maps nothing; fails at once with EACCES. Prints nothing. */
#include <errno.h>
#include <sys/mman.h>

void* mmap(void* addr, size_t len, int prot, int flags, int fd, off_t off) {
  (void)addr;
  (void)len;
  (void)prot;
  (void)flags;
  (void)fd;
  (void)off;
  errno = EACCES;
  return MAP_FAILED;
}
