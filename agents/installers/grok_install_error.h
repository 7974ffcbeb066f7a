#pragma once

#include <stdexcept>
#include <string>

namespace tovix::agents {

// Why connecting Grok Build stopped; what() is the message for the user.
class GrokInstallError : public std::runtime_error {
 public:
  enum class Kind { occupiedHookPath, configUnreadable, leaderExplicitlyDisabled };

  GrokInstallError(Kind kind, std::string path);

  Kind kind() const { return kind_; }
  const std::string& path() const { return path_; }

 private:
  Kind kind_;
  std::string path_;
};

}  // namespace tovix::agents
