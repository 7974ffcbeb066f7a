#pragma once

#include <string>

namespace tovix::doctor {

// One row of the connection doctor: what was checked and how it stands.
struct Check {
  enum class Status { ok, warning, error };

  std::string id;
  std::string name;
  Status status = Status::ok;
  std::string message;
  // Whether the doctor's repair is expected to fix this row.
  bool canAutoFix = false;

  bool operator==(const Check&) const = default;
};

}  // namespace tovix::doctor
