#pragma once

#include "mascot/behavior/condition_value.h"

namespace tovix::apps {

// How the companion apps read an input's value: true for the Boolean true or
// a number other than zero; as a number itself, or 1 and 0 for a Boolean.
inline bool isActive(const mascot::ConditionValue& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag;
  return std::get<double>(value) != 0;
}

inline double numberValue(const mascot::ConditionValue& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
  return std::get<double>(value);
}

}  // namespace tovix::apps
