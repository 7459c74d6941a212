// The C library's SIGINT, kept apart from the host's stop request: in every
// program under the start-up, signal() is wrapped at link time (GNU ld
// --wrap, see CMakeLists.txt) and lands here.
//
// On the target a task's SIGINT disposition concerns only the SIGINT that
// the C library raises itself when its low-level I/O notices CTRL-C. On this
// host the process's SIGINT is the terminal's stop request, which the
// start-up takes with sigwait and forwards as CTRL-C; setting it to ignored
// would make the kernel discard one that is pending but not yet taken. So
// the disposition is kept here and the kernel's is left alone. This host's C
// library raises no SIGINT of its own, so the kept disposition is only given
// back, by the next call. Other signals go to the C library unchanged.
#include <signal.h>

#include <atomic>

using SignalHandler = void (*)(int);

extern "C" SignalHandler __real_signal(int signal_number, SignalHandler handler);
extern "C" SignalHandler __wrap_signal(int signal_number, SignalHandler handler);

namespace {

// Swapped by whichever task calls signal(); lives as long as the process.
// The C library starts with the default, as the target's does.
std::atomic<SignalHandler> g_c_library_sigint{SIG_DFL};

}  // namespace

extern "C" SignalHandler __wrap_signal(int signal_number, SignalHandler handler) {
  if (signal_number != SIGINT) return __real_signal(signal_number, handler);
  return g_c_library_sigint.exchange(handler);
}
