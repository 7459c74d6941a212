/* The link library's two port helpers: a public port in one call, and its
 * removal. */
#ifndef TESSERIN_PLATFORM_LINK_PORTS_H
#define TESSERIN_PLATFORM_LINK_PORTS_H

#include <stdint.h>

#include "platform/exec_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* CreateMsgPort, then ln_Pri = priority and, for a non-null name, ln_Name =
 * name (not copied) and AddPort. Null when CreateMsgPort fails. Does not
 * look for an existing port of that name. */
struct MsgPort* CreatePort(const char* name, int8_t priority);

/* RemPort when the port has a name, then DeleteMsgPort. */
void DeletePort(struct MsgPort* port);

#ifdef __cplusplus
}
#endif

#endif
