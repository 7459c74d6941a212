/* tzset: sets no time zone; leaves a warning line on standard output.
 * errno is not touched. */
#include <stdio.h>
#include <time.h>

void tzset(void) {
  puts("*** WARNING: tzset() called");
}
