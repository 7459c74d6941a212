// The slots themselves: static, zero at start, at fixed addresses.
#include "server/result_slots.h"

#include <cstddef>

namespace {

const void* g_pointer_slot = nullptr;
int32_t g_integer_slot = 0;
// Clients read the double with one 8-byte load.
struct alignas(8) DoubleSlot {
  double value = 0.0;
};
static_assert(alignof(DoubleSlot) == 8 && offsetof(DoubleSlot, value) == 0);
static_assert(sizeof(double) == 8);
DoubleSlot g_double_slot;

}  // namespace

void ReturnPointer(CommandMessage* message, const void* value) {
  g_pointer_slot = value;
  message->cm_Result = &g_pointer_slot;
}

void ReturnInteger(CommandMessage* message, int32_t value) {
  g_integer_slot = value;
  message->cm_Result = &g_integer_slot;
}

void ReturnDouble(CommandMessage* message, double value) {
  g_double_slot.value = value;
  message->cm_Result = &g_double_slot.value;
}
