#pragma once

#include <variant>

namespace tovix::mascot {

// The value of a named mascot input or of a graph condition: a Boolean or a
// number.
using ConditionValue = std::variant<bool, double>;

}  // namespace tovix::mascot
