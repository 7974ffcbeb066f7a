#include "doctor/age_text.h"

#include <cstdint>

namespace tovix::doctor {

std::string formatAge(double seconds) {
  if (seconds < 60) return std::to_string(static_cast<std::int64_t>(seconds)) + "s ago";
  if (seconds < 3600) return std::to_string(static_cast<std::int64_t>(seconds / 60)) + "m ago";
  return std::to_string(static_cast<std::int64_t>(seconds / 3600)) + "h ago";
}

}  // namespace tovix::doctor
