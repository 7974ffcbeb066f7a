#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/surface_layout/tovix_app_surface_keyboard_declaration.h"
#include "apps/surface_layout/tovix_app_surface_multiplicity.h"
#include "apps/surface_layout/tovix_app_surface_placement_preference.h"
#include "apps/surface_layout/tovix_app_surface_presentation.h"
#include "apps/surface_layout/tovix_surface_archetype_policy.h"
#include "apps/surface_layout/tovix_surface_attention.h"
#include "apps/surface_layout/tovix_surface_exit_decision.h"
#include "apps/surface_layout/tovix_surface_keyboard_policy.h"

namespace tovix::apps {

struct TovixAppSurfaceInteraction {
  std::optional<TovixAppSurfaceHitTest> pointer;
  std::optional<TovixSurfaceKeyboardPolicy> keyboard;

  friend bool operator==(const TovixAppSurfaceInteraction&, const TovixAppSurfaceInteraction&) = default;
};

struct TovixAppSurfaceAttention {
  std::optional<TovixAppSurfaceAttentionMode> mode;
  std::optional<double> priority;  // 0...100, higher first

  friend bool operator==(const TovixAppSurfaceAttention&, const TovixAppSurfaceAttention&) = default;
};

// focused: Escape belongs to the surface while it holds keyboard focus;
// temporary: while it holds the user's attention, without taking focus.
enum class TovixAppSurfaceEscapeAvailability : std::uint8_t { focused, temporary };
enum class TovixAppSurfaceExitBehavior : std::uint8_t { close, action };

inline constexpr auto kTovixAppSurfaceEscapeAvailabilityNames =
    platform::enumNames<TovixAppSurfaceEscapeAvailability>({
        {TovixAppSurfaceEscapeAvailability::focused, "focused"},
        {TovixAppSurfaceEscapeAvailability::temporary, "temporary"},
    });
inline constexpr auto kTovixAppSurfaceExitBehaviorNames = platform::enumNames<TovixAppSurfaceExitBehavior>({
    {TovixAppSurfaceExitBehavior::close, "close"},
    {TovixAppSurfaceExitBehavior::action, "action"},
});

struct TovixAppSurfaceDismissEscape {
  TovixAppSurfaceEscapeAvailability when = TovixAppSurfaceEscapeAvailability::focused;
  TovixAppSurfaceExitBehavior behavior = TovixAppSurfaceExitBehavior::close;
  std::optional<std::string> action;

  friend bool operator==(const TovixAppSurfaceDismissEscape&, const TovixAppSurfaceDismissEscape&) = default;
};

struct TovixAppSurfaceDismissPolicy {
  std::optional<TovixAppSurfaceDismissEscape> escape;  // absent: Escape passes through

  friend bool operator==(const TovixAppSurfaceDismissPolicy&, const TovixAppSurfaceDismissPolicy&) = default;
};

// Resolved pointer behaviour: none lets clicks fall through, full takes them.
enum class TovixAppSurfacePointerEvents : std::uint8_t { none, full };

// What on the mascot a surface is placed against.
enum class TovixAppSurfaceAnchor : std::uint8_t { mascotBounds, mascotCenter, mascotHead };

inline constexpr auto kTovixAppSurfaceAnchorNames = platform::enumNames<TovixAppSurfaceAnchor>({
    {TovixAppSurfaceAnchor::mascotBounds, "mascot.bounds"},
    {TovixAppSurfaceAnchor::mascotCenter, "mascot.center"},
    {TovixAppSurfaceAnchor::mascotHead, "mascot.head"},
});

// A declaration's effective behaviour: its overrides over its preset.
struct TovixResolvedSurfacePolicy {
  TovixSurfaceArchetype archetype;
  TovixSurfaceLayer layer;
  TovixSurfacePlacementKind placement;
  TovixAppSurfacePointerEvents pointerEvents;
  TovixSurfaceKeyboardPolicy keyboard;
  TovixAppSurfaceAttentionMode attentionMode;
  double attentionPriority;
  TovixAppSurfaceMultiplicityMode multiplicityMode;
  std::optional<std::int64_t> multiplicityLimit;

  friend bool operator==(const TovixResolvedSurfacePolicy&, const TovixResolvedSurfacePolicy&) = default;
};

// What placing one app surface needs.
struct TovixSurfacePlacementIntent {
  TovixAppSurfaceAnchor anchor;
  TovixAppSurfacePlacementPreference preference;
  std::optional<TovixAppSurfaceOffset> offset;
  TovixAppSurfaceCollision collision;
  bool followsMascot;
  TovixAppSurfacePointerEvents pointerEvents;
  std::optional<double> priority;
  TovixAppSurfaceAttentionMode attentionMode;

  friend bool operator==(const TovixSurfacePlacementIntent&, const TovixSurfacePlacementIntent&) = default;
};

// The static declaration of one kind of surface a built-in app can show.
struct TovixAppSurfaceDeclaration {
  std::optional<std::string> renderer;
  std::optional<std::string> view;
  std::vector<std::string> actions;
  std::optional<nlohmann::json> propsSchema;
  std::optional<nlohmann::json> actionPayloadSchemas;
  std::optional<TovixAppSurfaceInteraction> interaction;
  std::optional<TovixAppSurfaceAttention> attention;
  std::optional<TovixAppSurfaceMultiplicity> multiplicity;
  std::optional<TovixAppSurfaceKeyboardDeclaration> keyboard;
  std::optional<TovixAppSurfaceDismissPolicy> dismiss;
  std::optional<TovixAppSurfacePresentation> presentation;

  // The preset, panel when there is none.
  TovixSurfaceArchetype archetype() const;
  // Whether the surface lies over the mascot: an explicit side wins over the
  // preset's placement.
  bool coversMascot() const;
  TovixSurfacePlacementIntent placementIntent() const;
  TovixSurfaceExitDecision exitDecision() const;

  static TovixAppSurfacePlacementPreference placementPreference(TovixAppSurfaceSide side, TovixAppSurfaceAlign align,
                                                                bool covering);
};

struct TovixSurfacePresentationResolver {
  // The overrides of the declaration merged over its archetype's preset.
  static TovixResolvedSurfacePolicy resolve(const TovixAppSurfaceDeclaration& declaration);
};

// Throws platform::DecodingError; nothing of a partly read declaration survives.
TovixAppSurfaceDeclaration surfaceDeclarationFromJson(const nlohmann::json& json, const std::string& codingPath = {});
// "actions" always as an array of strings; other keys only when present.
nlohmann::json toJson(const TovixAppSurfaceDeclaration& declaration);

}  // namespace tovix::apps
