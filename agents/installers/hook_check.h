#pragma once

#include <string>

namespace tovix::agents {

// One line of a connection diagnosis, from the hook and plug-in installers'
// verification: the agent pages and the connection doctor show it.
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
