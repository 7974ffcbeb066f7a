#pragma once

#include <string_view>

#include "mascot/behavior/condition_value.h"

namespace tovix::apps {

// The input that tells the reminder-style apps the user is away.
inline constexpr std::string_view kIdleInputName = "activity::isIdle";

// A Boolean as it is; a number is true when it is not zero.
bool isTruthy(const mascot::ConditionValue& value);

}  // namespace tovix::apps
