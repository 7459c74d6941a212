/* The exec records that cross task boundaries: list nodes, messages and
 * message ports. Field order and the 2-byte packing follow the target, so a
 * 32-bit build lays them out byte for byte as the target does; on a 64-bit
 * host every pointer widens to 8 bytes and keeps its place in the order.
 * Functions on these records live in ports.h, signals.h and task.h. */
#ifndef TESSERIN_PLATFORM_EXEC_TYPES_H
#define TESSERIN_PLATFORM_EXEC_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct Task;

/* What a node is, kept in ln_Type. */
enum NodeType {
  NODE_UNKNOWN = 0,
  NODE_PORT = 4,
  NODE_MESSAGE = 5,
  NODE_REPLIED_MESSAGE = 7
};

#pragma pack(push, 2)

struct Node {
  struct Node* ln_Succ;
  struct Node* ln_Pred;
  uint8_t ln_Type;
  int8_t ln_Pri;
  const char* ln_Name;
};

/* A queue of nodes linked through ln_Succ and ln_Pred; empty when lh_Head
 * is null. */
struct List {
  struct Node* lh_Head;
  struct Node* lh_Tail;
};

struct Message {
  struct Node mn_Node;
  struct MsgPort* mn_ReplyPort;
  uint16_t mn_Length;
};

struct MsgPort {
  struct Node mp_Node;
  uint8_t mp_Flags;
  uint8_t mp_SigBit;
  struct Task* mp_SigTask;
  struct List mp_MsgList;
};

#pragma pack(pop)

#ifdef __cplusplus
#define EXEC_STATIC_ASSERT static_assert
#else
#define EXEC_STATIC_ASSERT _Static_assert
#endif

#if UINTPTR_MAX == 0xFFFFFFFFu
/* The target's sizes; they hold wherever pointers are 32-bit. */
EXEC_STATIC_ASSERT(sizeof(struct Node) == 14, "exec node is 14 bytes");
EXEC_STATIC_ASSERT(offsetof(struct Node, ln_Type) == 8, "node type at 8");
EXEC_STATIC_ASSERT(offsetof(struct Node, ln_Name) == 10, "node name at 10");
EXEC_STATIC_ASSERT(offsetof(struct Message, mn_ReplyPort) == 14, "reply port at 14");
EXEC_STATIC_ASSERT(offsetof(struct Message, mn_Length) == 18, "length at 18");
EXEC_STATIC_ASSERT(sizeof(struct Message) == 20, "message header is 20 bytes");
#endif

#ifdef __cplusplus
}
#endif

#endif
