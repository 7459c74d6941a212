/* Signals: 32 bits per task. Bits 0 to 15 belong to the system (CTRL-C is
 * bit 12); AllocSignal hands out the other sixteen. A task waits only on its
 * own signals; any task may signal any other. */
#ifndef TESSERIN_PLATFORM_SIGNALS_H
#define TESSERIN_PLATFORM_SIGNALS_H

#include <stdint.h>

#include "platform/exec_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define SIGBREAKB_CTRL_C 12
#define SIGBREAKF_CTRL_C 0x1000u

/* Reserves a signal bit of the calling task: signal_number, or with -1 the
 * highest free bit. The bit starts cleared. -1 when none can be had. */
int8_t AllocSignal(int8_t signal_number);

/* Gives back a bit from AllocSignal; -1 does nothing. */
void FreeSignal(int8_t signal_number);

/* Sets the bits of signal_set in the calling task to their values in
 * new_signals and returns the signals held before the change. */
uint32_t SetSignal(uint32_t new_signals, uint32_t signal_set);

/* Sets signals in a task and wakes it when it waits on one of them. */
void Signal(struct Task* task, uint32_t signals);

/* Sleeps, without polling, until a signal of signal_set is set in the
 * calling task; returns the set signals of signal_set and clears them. A
 * signal that arrived earlier makes it return at once. */
uint32_t Wait(uint32_t signal_set);

#ifdef __cplusplus
}
#endif

#endif
