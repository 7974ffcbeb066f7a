#pragma once

#include "environment/environment_observer.h"

namespace tovix::environment {

// The environment monitor as the store's input coordinator sees it: one
// consumer for every condition, and the group's start and stop.
class EnvironmentInputMonitoring {
 public:
  virtual ~EnvironmentInputMonitoring() = default;
  // An empty callback clears the consumer.
  virtual void setOnInputChanged(OnInputChanged onInputChanged) = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
};

}  // namespace tovix::environment
