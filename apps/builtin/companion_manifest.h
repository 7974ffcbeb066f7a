#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "apps/model/tovix_app_manifest.h"
#include "control/interactions/agent_display_info.h"
#include "platform/display_color.h"

namespace tovix::apps {

// The brand orange (#F95D02), the accent of the built-in companion apps.
inline constexpr platform::DisplayColor kCompanionAccent{249, 93, 2};

inline control::AgentDisplayInfo companionDisplayInfo(std::string name, std::string symbol) {
  return {std::move(name), std::move(symbol), kCompanionAccent};
}

// A native system manifest of version 1.0.0 unless told otherwise, with
// these permissions and one input subscription per name, in order.
TovixAppManifest companionManifest(std::string id, std::string name, std::string description, std::string entry,
                                   std::initializer_list<const char*> permissions,
                                   std::initializer_list<const char*> inputs, std::string version = "1.0.0");

}  // namespace tovix::apps
