#pragma once

#include <stdexcept>

namespace tovix::focus {

// Why installing the terminal-focus extension could not start or found no
// editor to install into. what() is the description shown to the user.
class ExtensionError : public std::runtime_error {
 public:
  enum class Kind { vsixNotFound, pluginNotFound, noIDEFound };

  explicit ExtensionError(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace tovix::focus
