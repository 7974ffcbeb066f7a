#pragma once

#include <stdexcept>
#include <string>

namespace tovix::agents {

// Why a call to the Grok Build agent failed; what() is the text for the user.
class GrokACPBridgeError : public std::runtime_error {
 public:
  enum class Kind { requestFailed, executableNotFound, notRunning };

  static GrokACPBridgeError requestFailed(const std::string& message) {
    return {Kind::requestFailed, "Grok Build rejected an ACP request: " + message};
  }
  static GrokACPBridgeError executableNotFound() { return {Kind::executableNotFound, "Grok Build is not installed."}; }
  static GrokACPBridgeError notRunning() { return {Kind::notRunning, "The Grok Build ACP bridge is not running."}; }

  Kind kind() const { return kind_; }

 private:
  GrokACPBridgeError(Kind kind, const std::string& description) : std::runtime_error(description), kind_(kind) {}

  Kind kind_;
};

}  // namespace tovix::agents
