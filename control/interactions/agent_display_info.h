#pragma once

#include <string>

#include "ui/color.h"

namespace tovix::control {

// How an agent or an app is shown: its name, symbol and accent colour.
struct AgentDisplayInfo {
  std::string displayName;
  std::string sfSymbol;
  ui::Color accentColor;
  bool operator==(const AgentDisplayInfo&) const = default;
};

}  // namespace tovix::control
