// The service task's entry function: its whole life, from creating the
// public port to removing it.
#ifndef TESSERIN_SERVER_SERVER_MAIN_H
#define TESSERIN_SERVER_SERVER_MAIN_H

struct MsgPort;

// Serves command messages on the public port "tesserin.zeb" until the task
// gets CTRL-C. The arguments are ignored; the result is always 0.
int ServerMain(int argc, char** argv);

// Replies every message still on the port without running it.
void ReplyUnrun(MsgPort* port);

#endif
