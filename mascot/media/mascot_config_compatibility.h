#pragma once

#include <string>
#include <vector>

#include "mascot/media/tovix_animation_config.h"

namespace tovix::mascot {

// How far a configuration is from what the players understand.
struct MascotConfigCompatibilityReport {
  // Input-name occurrences that the upgrade renames, each one counted.
  int changedInputCount = 0;
  // Distinct legacy names without a replacement, ascending.
  std::vector<std::string> unsupportedLegacyInputs;
  // Distinct broken node references of the upgraded configuration, ascending:
  // "initialNode:<id>", "edge:<id>:source:<node>", "edge:<id>:target:<node>".
  std::vector<std::string> missingNodeReferences;

  // One line: "2 old inputs upgraded, 1 unsupported legacy input" or
  // "Graph is compatible".
  std::string summary() const;
};

class MascotConfigCompatibility {
 public:
  static MascotConfigCompatibilityReport report(const TovixAnimationConfig& config);
};

}  // namespace tovix::mascot
