#pragma once

#include <string>

namespace tovix::agents {

// One line of a connection diagnosis.
struct HookCheck {
  enum class Status { ok, warning, error };

  // Unique within one diagnosis.
  std::string id;
  std::string name;
  Status status = Status::ok;
  std::string message;
  // A repair can fix what the check found.
  bool canAutoFix = false;

  bool operator==(const HookCheck&) const = default;
};

}  // namespace tovix::agents
