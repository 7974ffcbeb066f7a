#pragma once

#include <string>

namespace tovix::account {

// The program's version and build as the web service sees them; "unknown"
// when the build did not name one.
struct DesktopClientMetadata {
  static std::string version();
  static std::string build();
};

}  // namespace tovix::account
