#pragma once

#include <stdexcept>
#include <string>

namespace tovix::agents {

// An installer's error: which case it is, and the text shown to the user as
// what().
template <class KindType>
class InstallerError : public std::runtime_error {
 public:
  using Kind = KindType;

  InstallerError(Kind kind, const std::string& text) : std::runtime_error(text), kind_(kind) {}

  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace tovix::agents
