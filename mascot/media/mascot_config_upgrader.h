#pragma once

#include <string>

#include "mascot/media/tovix_animation_config.h"

namespace tovix::mascot {

// Renames the legacy input names of a configuration ("loopCount",
// "agent::isWorking", "claudeCode::isWorking", ...) to the names the players
// understand. Renaming is idempotent.
class MascotConfigUpgrader {
 public:
  // The current name for `name`, or `name` itself when it is not legacy.
  static std::string inputName(const std::string& name);

  // `config` with the inputs of every condition and every declared input
  // renamed; nothing else changes.
  static TovixAnimationConfig upgrade(TovixAnimationConfig config);
  static bool needsUpgrade(const TovixAnimationConfig& config);
};

}  // namespace tovix::mascot
