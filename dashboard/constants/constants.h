#pragma once

#include <cstdint>

#include "platform/defaults.h"

namespace tovix::dashboard {

// Brand values shared by the overlay side of the application.
class Constants {
 public:
  Constants() = delete;

  // The local server's port from the integer stored under "serverPort" in the
  // application's defaults: the stored value when it is a valid port, 45832
  // otherwise. A stored 49152 is rewritten to 45832 on the way. Read afresh
  // every time, so a changed setting counts from the next read.
  static std::uint16_t serverPort(platform::Defaults& appDefaults);
};

}  // namespace tovix::dashboard
