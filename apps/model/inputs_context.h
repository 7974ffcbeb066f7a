#pragma once

#include <functional>
#include <optional>
#include <string>

#include "mascot/behavior/condition_value.h"
#include "mascot/behavior/mascot_input.h"
#include "platform/uuid.h"

namespace tovix::apps {

// The handle of one delivery of mascot inputs to an app.
struct MascotInputSubscription {
  platform::Uuid id;
  mascot::MascotInputStage stage = mascot::MascotInputStage::raw;
  // Absent: every input.
  std::optional<std::string> name;

  friend bool operator==(const MascotInputSubscription&, const MascotInputSubscription&) = default;
};

struct InputsContext {
  using Handler = std::function<void(const std::string& inputName, const mascot::ConditionValue&)>;

  // An absent name delivers every input.
  std::function<MascotInputSubscription(const std::optional<std::string>& inputName, Handler)> subscribe;
  // The last known value of the input.
  std::function<std::optional<mascot::ConditionValue>(const std::string& inputName)> currentValue;
  std::function<void(const MascotInputSubscription&)> unsubscribe;
};

}  // namespace tovix::apps
