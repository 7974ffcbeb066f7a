#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "mascot/media/tovix_animation_config.h"

namespace tovix::mascot {

// Link-blind identities of graphs: two graphs that differ only in their
// links (re-signed clip links, say) look the same.
class MascotDeliveryFingerprint {
 public:
  // The tree with every string that begins with "http:", "https:", "blob:",
  // "data:" or "file:" (any letter case) blanked; keys stay.
  static nlohmann::json withoutLinks(const nlohmann::json& tree);

  // 32 lower-case hex digits: SHA-256 of the canonical text of the upgraded,
  // link-blanked configuration, cut to 16 bytes.
  static std::optional<std::string> of(const TovixAnimationConfig& config);

  // Compact text with the keys of every object in ascending order and every
  // "/" in a string escaped: the same tree always gives the same bytes.
  static std::string canonicalText(const nlohmann::json& tree);
};

}  // namespace tovix::mascot
