#include "mascot/behavior/mascot_behavior_family.h"

namespace tovix::mascot {

std::string_view rawValue(MascotBehaviorFamily family) {
  switch (family) {
    case MascotBehaviorFamily::rest: return "rest";
    case MascotBehaviorFamily::attention: return "attention";
    case MascotBehaviorFamily::working: return "working";
    case MascotBehaviorFamily::focus: return "focus";
    case MascotBehaviorFamily::celebrate: return "celebrate";
    case MascotBehaviorFamily::error: return "error";
    case MascotBehaviorFamily::waiting: return "waiting";
    case MascotBehaviorFamily::pointerHover: return "pointerHover";
    case MascotBehaviorFamily::heldContact: return "heldContact";
    case MascotBehaviorFamily::heldShake: return "heldShake";
    case MascotBehaviorFamily::falling: return "falling";
    case MascotBehaviorFamily::ambient: return "ambient";
    case MascotBehaviorFamily::rhythm: return "rhythm";
  }
  return "rest";
}

std::optional<MascotBehaviorFamily> mascotBehaviorFamilyFromRawValue(std::string_view text) {
  for (const auto family : kAllMascotBehaviorFamilies) {
    if (rawValue(family) == text) return family;
  }
  return std::nullopt;
}

}  // namespace tovix::mascot
