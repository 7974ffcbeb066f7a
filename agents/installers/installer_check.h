#pragma once

#include <string>

namespace tovix::agents {

// One line of a connection diagnosis: what was looked at, how it stands and
// whether a repair can fix it.
struct InstallerCheck {
  enum class Status { ok, warning, error };

  std::string id;
  std::string name;
  Status status = Status::ok;
  std::string message;
  bool canAutoFix = false;

  bool operator==(const InstallerCheck&) const = default;
};

}  // namespace tovix::agents
