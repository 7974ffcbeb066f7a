#include "ui/qt/qt_executor.h"

#include <QMetaObject>
#include <QTimer>
#include <cmath>
#include <time.h>

namespace tovix::ui {

QtExecutor::QtExecutor() : context_(std::make_unique<QObject>()) {}

QtExecutor::~QtExecutor() = default;

void QtExecutor::post(platform::Job job) {
  QMetaObject::invokeMethod(context_.get(), std::move(job), Qt::QueuedConnection);
}

double QtExecutor::uptime() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void QtExecutor::schedule(double seconds, platform::Job job, std::shared_ptr<std::atomic<bool>> cancelled) {
  // Timers belong to the loop's thread, so they start there.
  const double due = uptime() + std::max(0.0, seconds);
  QObject* context = context_.get();
  post([this, due, context, job = std::move(job), cancelled = std::move(cancelled)]() mutable {
    if (cancelled->load()) return;
    const auto millis = static_cast<int>(std::ceil(std::max(0.0, due - uptime()) * 1000));
    QTimer::singleShot(millis, Qt::PreciseTimer, context, [job = std::move(job), cancelled = std::move(cancelled)] {
      if (!cancelled->load()) job();
    });
  });
}

}  // namespace tovix::ui
