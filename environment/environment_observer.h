#pragma once

#include <functional>
#include <string>

#include "mascot/behavior/condition_value.h"

namespace tovix::environment {

using mascot::ConditionValue;

// Receives a named condition ("activity::isIdle") and its value.
using OnInputChanged = std::function<void(const std::string& name, const ConditionValue& value)>;

// One source of environment conditions. The callback is set before start()
// and is called on the main thread.
class EnvironmentObserver {
 public:
  virtual ~EnvironmentObserver() = default;
  virtual void setOnInputChanged(OnInputChanged onInputChanged) = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
};

}  // namespace tovix::environment
