#pragma once

#include <string>

#include "platform/display_color.h"

namespace tovix::control {

// How an agent or an app is shown: its name, symbol and accent colour.
struct AgentDisplayInfo {
  std::string displayName;
  std::string sfSymbol;
  platform::DisplayColor accentColor;
  bool operator==(const AgentDisplayInfo&) const = default;
};

}  // namespace tovix::control
