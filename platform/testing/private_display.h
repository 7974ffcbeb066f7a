#pragma once

#include <sys/types.h>

#include <string>

namespace tovix::platform::testing {

// An X server of the test's own (Xvfb) on a free display number, stopped
// when the object is destroyed.
class PrivateDisplay {
 public:
  PrivateDisplay();
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  std::string name;  // ":<number>"; empty when no server started

 private:
  pid_t pid_ = -1;
};

}  // namespace tovix::platform::testing
