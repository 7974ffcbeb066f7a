#pragma once

#include <string>

#include "apps/surface_layout/tovix_surface_archetype.h"
#include "apps/surface_layout/tovix_surface_attention.h"
#include "apps/surface_layout/tovix_surface_cardinality.h"
#include "apps/surface_layout/tovix_surface_keyboard_policy.h"
#include "apps/surface_layout/tovix_surface_participation.h"
#include "apps/surface_layout/tovix_surface_shortcut_policy.h"
#include "apps/surface_layout/tovix_surface_shortcut_scope.h"

namespace tovix::apps {

// The fixed description of one host surface of the overlay: its id, kind,
// keyboard behaviour, shortcuts and how many of it may show at once.
class TovixSurfaceDefinition {
 public:
  // Throws std::invalid_argument, a programming error of the caller, when the
  // id is blank (only white space and line breaks) or when the shortcuts are
  // empty and the scope is not none, or the other way round. The id is kept
  // as given.
  TovixSurfaceDefinition(std::string id, TovixSurfaceArchetype archetype, TovixSurfaceKeyboardPolicy keyboardPolicy,
                         TovixSurfaceCardinality cardinality, TovixSurfaceShortcutScope shortcutScope,
                         TovixSurfaceShortcutPolicy shortcuts);

  const std::string& id() const { return id_; }
  TovixSurfaceArchetype archetype() const { return archetype_; }
  TovixSurfaceShortcutScope shortcutScope() const { return shortcutScope_; }
  TovixSurfaceShortcutPolicy shortcuts() const { return shortcuts_; }
  TovixSurfaceKeyboardPolicy keyboardPolicy() const { return keyboardPolicy_; }
  TovixSurfaceCardinality cardinality() const { return cardinality_; }

  // This surface taking part with `attention`. Throws std::invalid_argument
  // when the priority is not a finite number in 0...100.
  TovixSurfaceParticipation participation(TovixSurfaceAttention attention) const;

  friend bool operator==(const TovixSurfaceDefinition&, const TovixSurfaceDefinition&) = default;

 private:
  std::string id_;
  TovixSurfaceArchetype archetype_;
  TovixSurfaceShortcutScope shortcutScope_;
  TovixSurfaceShortcutPolicy shortcuts_;
  TovixSurfaceKeyboardPolicy keyboardPolicy_;
  TovixSurfaceCardinality cardinality_;
};

}  // namespace tovix::apps
