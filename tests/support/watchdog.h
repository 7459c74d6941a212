// A deadline for tests whose tasks wait for replies: a wait for a reply
// cannot be broken, and messages still out belong to a service that is
// stuck, so past the deadline the watchdog says what the test was doing and
// ends the process.
#ifndef TESSERIN_TESTS_SUPPORT_WATCHDOG_H
#define TESSERIN_TESTS_SUPPORT_WATCHDOG_H

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class Watchdog {
 public:
  // note() tells what the test was doing; it runs on the watchdog's thread.
  Watchdog(std::chrono::seconds limit, std::function<std::string()> note)
      : note_(std::move(note)), thread_([this, limit] { Watch(limit); }) {}

  ~Watchdog() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  void Watch(std::chrono::seconds limit) {
    std::unique_lock<std::mutex> hold(mutex_);
    if (changed_.wait_for(hold, limit, [this] { return done_; })) return;
    std::fprintf(stderr, "*** watchdog: no end after %lld s: %s\n",
                 static_cast<long long>(limit.count()), note_().c_str());
    std::abort();
  }

  std::function<std::string()> note_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  std::thread thread_;  // last: starts once the rest is ready
};

#endif
