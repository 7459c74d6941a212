/* vswprintf: formats nothing and neither reads nor writes the buffer; leaves
 * a warning line (naming swprintf) on standard output and returns 0.
 * errno is not touched. */
#include <stdarg.h>
#include <stdio.h>
#include <wchar.h>

int vswprintf(wchar_t* restrict s, size_t n, const wchar_t* restrict fmt, va_list ap) {
  (void)s;
  (void)n;
  (void)fmt;
  (void)ap;
  puts("*** WARNING: swprintf() called");
  return 0;
}
