/* Message ports and messages. A port belongs to the task that created it
 * and signals that task with mp_SigBit when a message arrives; its queue is
 * first in, first out. Public ports are found by name; several may share
 * one name, and FindPort gives the one of highest priority, the oldest
 * among equals. */
#ifndef TESSERIN_PLATFORM_PORTS_H
#define TESSERIN_PLATFORM_PORTS_H

#include "platform/exec_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A private port of the calling task, with a signal bit of its own; null
 * when no signal bit or no memory is left. */
struct MsgPort* CreateMsgPort(void);

/* Frees a private port (RemPort a public one first) and its signal bit.
 * Messages still queued are not replied. Null does nothing. */
void DeleteMsgPort(struct MsgPort* port);

/* Queues the message at the port and signals the port's task. */
void PutMsg(struct MsgPort* port, struct Message* message);

/* Takes the oldest message off the port, or null when it is empty. */
struct Message* GetMsg(struct MsgPort* port);

/* Sends the message back to its mn_ReplyPort; with no reply port it is only
 * marked as replied. */
void ReplyMsg(struct Message* message);

/* Sleeps until the port, which must belong to the calling task, holds a
 * message, and returns that message without taking it off. */
struct Message* WaitPort(struct MsgPort* port);

/* Makes a port public, ordered by ln_Pri, after the ports of equal
 * priority. */
void AddPort(struct MsgPort* port);

/* Takes a public port off the public list. */
void RemPort(struct MsgPort* port);

/* The public port of that name, or null. Call it between Forbid and Permit
 * together with the PutMsg that uses the port, so that the port cannot
 * vanish between the two. */
struct MsgPort* FindPort(const char* name);

/* The public port of that name that comes after `after` in FindPort's
 * order, or null; with a null `after`, FindPort's port. The walk over ports
 * that share a name, as exec programs make it with FindName from a node;
 * hold Forbid for the whole walk. */
struct MsgPort* FindNextPort(struct MsgPort* after, const char* name);

/* Forbid holds every port and the public list still until the matching
 * Permit; pairs nest. Never Wait between the two. */
void Forbid(void);
void Permit(void);

#ifdef __cplusplus
}
#endif

#endif
