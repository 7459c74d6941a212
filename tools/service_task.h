// Runs the service as a task of the calling process, as clients, tools and
// tests do on this host.
#ifndef TESSERIN_TOOLS_SERVICE_TASK_H
#define TESSERIN_TOOLS_SERVICE_TASK_H

struct Task;

class ServiceTask {
 public:
  ServiceTask() = default;
  ~ServiceTask();
  ServiceTask(const ServiceTask&) = delete;
  ServiceTask& operator=(const ServiceTask&) = delete;

  // Starts the service task and waits, five seconds at most, until its port
  // is public, then until it has answered one command, so that its library
  // start is over before the caller goes on (the port is public before it).
  // False when the task could not be started or no port showed.
  bool Start();

  // Sends CTRL-C to the service and waits for it to end; its exit code.
  int Stop();

  Task* task() const { return task_; }

 private:
  Task* task_ = nullptr;
};

#endif
