#pragma once

#include <string>

#include "control/arbitration/app_display_request.h"

namespace tovix::control {

// An app's display request as the control layer keeps it: one per app id.
struct AppDisplayItem : AppDisplayRequest {
  std::string appId;

  friend bool operator==(const AppDisplayItem&, const AppDisplayItem&) = default;
};

}  // namespace tovix::control
