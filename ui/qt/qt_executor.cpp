#include "ui/qt/qt_executor.h"

#include <QMetaObject>
#include <cmath>
#include <optional>
#include <time.h>

#include "platform/drop_queued_work.h"

namespace tovix::ui {

QtExecutor::QtExecutor() : context_(std::make_unique<QObject>()), wakeup_(new QTimer(context_.get())) {
  wakeup_->setSingleShot(true);
  wakeup_->setTimerType(Qt::PreciseTimer);
  QObject::connect(wakeup_, &QTimer::timeout, context_.get(), [this] { runDueTimers(); });
}

QtExecutor::~QtExecutor() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  context_.reset();
  platform::dropQueuedWork(mutex_, dropped_, timers_);
}

void QtExecutor::post(platform::Job job) {
  // Held while posting, so that the context outlives every post that saw the
  // executor open.
  std::lock_guard lock(mutex_);
  if (closing_) {
    dropped_.push_back(std::move(job));
    return;
  }
  QMetaObject::invokeMethod(context_.get(), std::move(job), Qt::QueuedConnection);
}

double QtExecutor::uptime() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void QtExecutor::schedule(double seconds, platform::Job job, std::shared_ptr<std::atomic<bool>> cancelled) {
  {
    std::lock_guard lock(mutex_);
    timers_.add(uptime() + std::max(0.0, seconds), std::move(job), std::move(cancelled));
  }
  // The wake-up timer belongs to the loop's thread, so it is set there.
  post([this] { wakeForNextTimer(); });
}

void QtExecutor::wakeForNextTimer() {
  std::optional<double> due;
  {
    std::lock_guard lock(mutex_);
    due = timers_.nextDue();
  }
  if (!due) return wakeup_->stop();
  wakeup_->start(static_cast<int>(std::ceil(std::max(0.0, *due - uptime()) * 1000)));
}

void QtExecutor::runDueTimers() {
  const double now = uptime();
  for (;;) {
    std::optional<platform::Job> job;
    {
      std::lock_guard lock(mutex_);
      job = timers_.popDue(now);
    }
    if (!job) break;
    (*job)();
  }
  wakeForNextTimer();
}

}  // namespace tovix::ui
