// The service executable: the service task under the host start-up.
#include "platform/startup.h"
#include "server/server_main.h"

int main(int argc, char** argv) { return RunStartup(ServerMain, argc, argv); }
