#pragma once

#include <QObject>
#include <memory>

#include "platform/executor.h"

namespace tovix::ui {

// The application's loop on Qt's event loop: jobs and timers run on the thread
// that made the executor, which runs QCoreApplication::exec(). post() is
// thread-safe and keeps FIFO order; jobs still queued when the executor is
// destroyed do not run.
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
  // Jobs are delivered to this object's thread; deleting it drops the undelivered ones.
  std::unique_ptr<QObject> context_;
};

}  // namespace tovix::ui
