#pragma once

#include <stdexcept>
#include <string>

namespace tovix::agents {

// Why installing an agent's hooks stopped; what() is the message for the user.
class HookInstallError : public std::runtime_error {
 public:
  enum class Kind { settingsUnreadable, bundledBinaryNotFound };

  // "Could not read <path> - it exists but is not valid JSON. Not modifying it to avoid overwriting your settings."
  static HookInstallError settingsUnreadable(const std::string& path);
  // "hook-sender binary not found in app bundle (packaging error)"
  static HookInstallError bundledBinaryNotFound();

  Kind kind() const { return kind_; }

 private:
  HookInstallError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind_;
};

}  // namespace tovix::agents
