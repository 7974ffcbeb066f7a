#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovix::mascot {

// What mascot arbitration reads of the control layer's resolved app
// attention: who owns it, and whether the claim is only background.
struct MascotAttentionGate {
  std::optional<std::string> ownerAppId;
  bool isBackground = true;

  // Nobody owns attention: every request passes.
  static MascotAttentionGate unowned() { return {}; }

  // A request of `source` passes when the mode is background, when nobody
  // owns attention, or when the source is the owner (exact text equality).
  bool passes(std::string_view source) const { return isBackground || !ownerAppId || *ownerAppId == source; }

  bool operator==(const MascotAttentionGate&) const = default;
};

}  // namespace tovix::mascot
