#pragma once

#include <string>

namespace tovix::diagnostics {

// A failure the application handled but wants to hear about: the name of its
// kind (as a type name reads, "AccountSwitchError") and its message.
struct OperationalError {
  std::string type;
  std::string message;
};

}  // namespace tovix::diagnostics
