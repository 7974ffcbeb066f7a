#pragma once

#include <memory>
#include <string>
#include <vector>

#include "environment/environment_input_monitoring.h"
#include "environment/environment_observer.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::environment {

// Owns the environment observers, starts and stops them as one group, and
// hands every condition they produce, logged as "[EnvMon] <name> = <value>",
// to one consumer. It neither filters nor throttles. Main thread only.
class EnvironmentMonitor final : public EnvironmentInputMonitoring {
 public:
  // The observers in the order they start and stop.
  static std::shared_ptr<EnvironmentMonitor> make(std::vector<std::unique_ptr<EnvironmentObserver>> observers);
  EnvironmentMonitor(const EnvironmentMonitor&) = delete;
  EnvironmentMonitor& operator=(const EnvironmentMonitor&) = delete;

  void setOnInputChanged(OnInputChanged onInputChanged) override;
  // Points every observer's callback at the monitor while it lives and starts
  // it, one after the other; a second start does nothing.
  void start() override;
  // Stops every observer; their callbacks stay in place. Does nothing unless
  // started.
  void stop() override;

  // The value as the log line shows it: true/false; a whole number within
  // the 64-bit range without decimals; anything else with two decimals.
  static std::string describe(const ConditionValue& value);

 private:
  explicit EnvironmentMonitor(std::vector<std::unique_ptr<EnvironmentObserver>> observers)
      : observers_(std::move(observers)) {}
  void forward(const std::string& name, const ConditionValue& value) const;

  std::vector<std::unique_ptr<EnvironmentObserver>> observers_;
  OnInputChanged onInputChanged_;
  bool started_ = false;
  platform::SequenceChecker sequence_{"EnvironmentMonitor"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::environment
