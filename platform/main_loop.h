#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/executor.h"
#include "platform/timer_queue.h"

namespace tovix::platform {

// The loop of headless programs: epoll over an eventfd for posted work and
// any file descriptors the program watches. run() is called on one thread,
// the loop's thread; everything else is thread-safe.
class MainLoop final : public Executor {
 public:
  MainLoop();
  ~MainLoop() override;
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  void post(Job job) override;
  double uptime() const override;

  // Runs until quit(); returns the code given to quit().
  int run();
  void quit(int code = 0);
  bool isLoopThread() const;

  // Calls `onReadable` on the loop whenever `fd` can be read, until
  // unwatch(fd). The loop does not own the descriptor.
  void watch(int fd, std::function<void()> onReadable);
  void unwatch(int fd);

 protected:
  void schedule(double seconds, Job job, std::shared_ptr<std::atomic<bool>> cancelled) override;

 private:
  void wake();
  void drainWakeups();
  int timeoutMillis();
  void runDueTimers();
  void runPosted();

  int epollFd_ = -1;
  int wakeFd_ = -1;
  std::mutex mutex_;
  std::deque<Job> posted_;
  TimerQueue timers_;
  std::map<int, std::function<void()>> watchers_;  // loop thread only
  std::atomic<bool> quitting_{false};
  std::atomic<int> exitCode_{0};
  std::atomic<std::thread::id> loopThread_{};
};

}  // namespace tovix::platform
