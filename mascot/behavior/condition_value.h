#pragma once

#include <variant>

namespace tovix::mascot {

// The value of a mascot input or environment condition: a Boolean or a number.
using ConditionValue = std::variant<bool, double>;

}  // namespace tovix::mascot
