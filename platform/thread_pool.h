#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/executor.h"

namespace tovix::platform {

// A fixed set of worker threads taking jobs in FIFO order. The destructor
// finishes the queued jobs, then joins the workers.
class ThreadPool final : public WorkQueue {
 public:
  explicit ThreadPool(unsigned threads);
  ~ThreadPool() override;
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  void post(Job job) override;
  // Blocks until no job is queued or running, for those that must know that
  // the work they set off has come back (tests taking a program down).
  void waitUntilIdle();

  // The process-wide pool for background work of every priority.
  static ThreadPool& background();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  unsigned running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace tovix::platform
