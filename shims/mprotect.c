/* mprotect: changes no protection; fails at once with EACCES. Prints
 * nothing. */
#include <errno.h>
#include <sys/mman.h>

int mprotect(void* addr, size_t len, int prot) {
  (void)addr;
  (void)len;
  (void)prot;
  errno = EACCES;
  return -1;
}
