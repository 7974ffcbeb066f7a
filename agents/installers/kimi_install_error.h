#pragma once

#include <stdexcept>
#include <string>

namespace tovix::agents {

// Why connecting Kimi Code stopped; what() is the message for the user.
class KimiInstallError : public std::runtime_error {
 public:
  enum class Kind { settingsUnreadable, ambiguousManagedBlock };

  KimiInstallError(Kind kind, const std::string& path);

  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace tovix::agents
