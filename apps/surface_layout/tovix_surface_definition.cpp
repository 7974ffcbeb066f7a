#include "apps/surface_layout/tovix_surface_definition.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/text.h"

namespace tovix::apps {

TovixSurfaceDefinition::TovixSurfaceDefinition(std::string id, TovixSurfaceArchetype archetype,
                                               TovixSurfaceKeyboardPolicy keyboardPolicy,
                                               TovixSurfaceCardinality cardinality,
                                               TovixSurfaceShortcutScope shortcutScope,
                                               TovixSurfaceShortcutPolicy shortcuts)
    : id_(std::move(id)),
      archetype_(archetype),
      shortcutScope_(shortcutScope),
      shortcuts_(shortcuts),
      keyboardPolicy_(keyboardPolicy),
      cardinality_(cardinality) {
  if (platform::trimWhitespaceAndNewlines(id_).empty()) {
    throw std::invalid_argument("TovixSurfaceDefinition: blank surface id");
  }
  if (shortcuts_.isEmpty() != (shortcutScope_ == TovixSurfaceShortcutScope::none)) {
    throw std::invalid_argument("TovixSurfaceDefinition: surface " + id_ +
                                " needs shortcuts exactly when its shortcut scope is not none");
  }
}

TovixSurfaceParticipation TovixSurfaceDefinition::participation(TovixSurfaceAttention attention) const {
  if (!std::isfinite(attention.priority) || attention.priority < 0 || attention.priority > 100) {
    throw std::invalid_argument("TovixSurfaceDefinition: surface " + id_ +
                                " asked for an attention priority outside 0...100");
  }
  return {.id = id_, .archetype = archetype_, .attention = attention, .cardinality = cardinality_};
}

}  // namespace tovix::apps
