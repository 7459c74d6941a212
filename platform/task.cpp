// Task records and task start-up on host threads.
//
// Ownership: a record made by StartTask belongs to the starter until
// JoinTask frees it; a record made for a thread that this layer did not
// start belongs to that thread and is freed when the thread ends.
#include "platform/task_record.h"

#include <algorithm>
#include <memory>

namespace {

// The record of the calling thread, set on first use or by the trampoline.
thread_local Task* t_current = nullptr;

// Frees the record of a thread that became a task on its own.
struct AdoptedTask {
  std::unique_ptr<Task> record;
};
thread_local AdoptedTask t_adopted;

void* RunTaskThread(void* arg) {
  Task* task = static_cast<Task*>(arg);
  t_current = task;
  task->exit_code = task->entry(task->argc, task->argv);
  return nullptr;
}

size_t TaskStackSize(const pthread_attr_t& attr) {
  size_t size = 0;
  pthread_attr_getstacksize(&attr, &size);
  return std::max<size_t>(size, TASK_MIN_STACK);
}

}  // namespace

extern "C" Task* FindTask(const char* name) {
  if (name != nullptr) return nullptr;
  if (t_current == nullptr) {
    t_adopted.record = std::make_unique<Task>();
    t_adopted.record->tc_Node.ln_Name = "";
    t_current = t_adopted.record.get();
  }
  return t_current;
}

extern "C" Task* StartTask(const char* name, TaskEntry entry, int argc,
                           char** argv) {
  auto task = std::make_unique<Task>();
  task->name = name ? name : "";
  task->tc_Node.ln_Name = task->name.c_str();
  task->entry = entry;
  task->argc = argc;
  task->argv = argv;

  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return nullptr;
  bool started = pthread_attr_setstacksize(&attr, TaskStackSize(attr)) == 0 &&
                 pthread_create(&task->thread, &attr, RunTaskThread,
                                task.get()) == 0;
  pthread_attr_destroy(&attr);
  return started ? task.release() : nullptr;
}

extern "C" int JoinTask(Task* task) {
  pthread_join(task->thread, nullptr);
  int code = task->exit_code;
  delete task;
  return code;
}

extern "C" const char* TaskName(const Task* task) {
  return task->tc_Node.ln_Name;
}
