// Runs the service as a task of the calling process, as clients, tools and
// tests do on this host.
#ifndef TESSERIN_TOOLS_SERVICE_TASK_H
#define TESSERIN_TOOLS_SERVICE_TASK_H

struct MsgPort;
struct Task;

class ServiceTask {
 public:
  ServiceTask() = default;
  ~ServiceTask();
  ServiceTask(const ServiceTask&) = delete;
  ServiceTask& operator=(const ServiceTask&) = delete;

  // Starts the service task and waits, five seconds at most, until its own
  // port is public (another service's port of the same name does not
  // count), then until it has answered one command on that port, so that
  // its library start is over before the caller goes on (the port is
  // public before it). False, with the task stopped again, when the task
  // could not be started or its port did not show.
  bool Start();

  // Sends CTRL-C to the service and waits for it to end; its exit code, or
  // -1 when no service task runs (never started, or stopped already).
  int Stop();

  Task* task() const { return task_; }

  // The service's own public port while it runs, else null: where a
  // CommandClient sends when several services of the name run.
  MsgPort* port() const { return port_; }

 private:
  Task* task_ = nullptr;
  MsgPort* port_ = nullptr;
};

#endif
