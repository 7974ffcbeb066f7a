#pragma once

#include <QObject>
#include <QTimer>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/executor.h"
#include "platform/timer_queue.h"

namespace tovix::ui {

// The application's loop on Qt's event loop: jobs and timers run on the thread
// that made the executor, which runs QCoreApplication::exec(). post() is
// thread-safe and keeps FIFO order; jobs and timers still queued when the
// executor is destroyed do not run, and are dropped before it is gone.
class QtExecutor final : public platform::Executor {
 public:
  QtExecutor();
  ~QtExecutor() override;
  QtExecutor(const QtExecutor&) = delete;
  QtExecutor& operator=(const QtExecutor&) = delete;

  void post(platform::Job job) override;
  double uptime() const override;

 protected:
  void schedule(double seconds, platform::Job job, std::shared_ptr<std::atomic<bool>> cancelled) override;

 private:
  // Loop thread only.
  void wakeForNextTimer();
  void runDueTimers();

  std::mutex mutex_;
  platform::TimerQueue timers_;
  // What is posted while the executor goes away, to be dropped with the rest.
  std::deque<platform::Job> dropped_;
  bool closing_ = false;
  // Jobs are delivered to this object's thread; deleting it drops the undelivered ones.
  std::unique_ptr<QObject> context_;
  // Child of the context: fires when the earliest timer is due.
  QTimer* wakeup_;
};

}  // namespace tovix::ui
