#include "environment/environment_monitor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/log.h"
#include "platform/overloaded.h"

namespace tovix::environment {

std::shared_ptr<EnvironmentMonitor> EnvironmentMonitor::make(
    std::vector<std::unique_ptr<EnvironmentObserver>> observers) {
  return std::shared_ptr<EnvironmentMonitor>(new EnvironmentMonitor(std::move(observers)));
}

void EnvironmentMonitor::setOnInputChanged(OnInputChanged onInputChanged) {
  sequence_.check();
  onInputChanged_ = std::move(onInputChanged);
}

void EnvironmentMonitor::start() {
  sequence_.check();
  if (started_) return;
  started_ = true;
  platform::outputLine("[EnvMon] starting all observers…");
  const auto entry = lifetime_.entry();
  for (const auto& observer : observers_) {
    observer->setOnInputChanged([this, entry](const std::string& name, const ConditionValue& value) {
      if (entry.enter()) forward(name, value);
    });
    observer->start();
  }
  platform::outputLine("[EnvMon] all " + std::to_string(observers_.size()) + " observers started");
}

void EnvironmentMonitor::stop() {
  sequence_.check();
  if (!started_) return;
  started_ = false;
  for (const auto& observer : observers_) observer->stop();
  platform::outputLine("[EnvMon] all observers stopped");
}

std::string EnvironmentMonitor::describe(const ConditionValue& value) {
  return std::visit(
      platform::Overloaded{
          [](bool flag) -> std::string { return flag ? "true" : "false"; },
          [](double number) -> std::string {
            // 2^63 is the first whole double beyond the signed 64-bit range.
            constexpr double kLimit = 9223372036854775808.0;
            if (std::isfinite(number) && std::trunc(number) == number && number >= -kLimit && number < kLimit) {
              return std::to_string(static_cast<std::int64_t>(number));
            }
            char text[400];  // the widest double in %.2f needs 312
            std::snprintf(text, sizeof text, "%.2f", number);
            return text;
          },
      },
      value);
}

void EnvironmentMonitor::forward(const std::string& name, const ConditionValue& value) const {
  sequence_.check();
  platform::outputLine("[EnvMon] " + name + " = " + describe(value));
  if (onInputChanged_) onInputChanged_(name, value);
}

}  // namespace tovix::environment
