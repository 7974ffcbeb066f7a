#include "apps/surface_layout/tovix_app_surface_declaration.h"

namespace tovix::apps {

namespace {

using Preference = TovixAppSurfacePlacementPreference;

// Indexed by side (top, right, bottom, left) and then by align.
constexpr Preference kSidePreferences[4][3] = {
    {Preference::topStart, Preference::top, Preference::topEnd},
    {Preference::rightStart, Preference::right, Preference::rightEnd},
    {Preference::bottomStart, Preference::bottom, Preference::bottomEnd},
    {Preference::leftStart, Preference::left, Preference::leftEnd},
};

// The optional field of an optional record; absent when either is.
template <class Record, class Field>
Field declared(const std::optional<Record>& record, Field Record::*field) {
  return record ? (*record).*field : Field{};
}

}  // namespace

TovixSurfaceArchetype TovixAppSurfaceDeclaration::archetype() const {
  return presentation && presentation->preset ? *presentation->preset : TovixSurfaceArchetype::panel;
}

bool TovixAppSurfaceDeclaration::coversMascot() const {
  if (!presentation) return false;
  if (presentation->place && presentation->place->side) return *presentation->place->side == TovixAppSurfaceSide::over;
  return archetypePolicy(archetype()).placement == TovixSurfacePlacementKind::over;
}

TovixAppSurfacePlacementPreference TovixAppSurfaceDeclaration::placementPreference(TovixAppSurfaceSide side,
                                                                                   TovixAppSurfaceAlign align,
                                                                                   bool covering) {
  if (covering || side == TovixAppSurfaceSide::over) return Preference::center;
  if (side == TovixAppSurfaceSide::auto_) return Preference::auto_;
  return kSidePreferences[static_cast<int>(side) - 1][static_cast<int>(align)];
}

TovixSurfacePlacementIntent TovixAppSurfaceDeclaration::placementIntent() const {
  const bool covering = coversMascot();
  const auto policy = TovixSurfacePresentationResolver::resolve(*this);
  const auto anchorSpec = declared(presentation, &TovixAppSurfacePresentation::anchor);
  const auto place = declared(presentation, &TovixAppSurfacePresentation::place);
  auto anchor = TovixAppSurfaceAnchor::mascotBounds;
  if (covering) {
    anchor = TovixAppSurfaceAnchor::mascotCenter;
  } else if (anchorSpec && anchorSpec->part == TovixAppSurfaceAnchorPart::head) {
    anchor = TovixAppSurfaceAnchor::mascotHead;
  }
  const auto side = place && place->side ? *place->side : TovixAppSurfaceSide::auto_;
  const auto align = place && place->align ? *place->align : TovixAppSurfaceAlign::center;
  return {
      .anchor = anchor,
      .preference = placementPreference(side, align, covering),
      .offset = declared(presentation, &TovixAppSurfacePresentation::offset),
      .collision = covering ? TovixAppSurfaceCollision::clamp : TovixAppSurfaceCollision::flipShift,
      .followsMascot = declared(presentation, &TovixAppSurfacePresentation::track) != TovixAppSurfaceTrack::detach,
      .pointerEvents = policy.pointerEvents,
      .priority = policy.attentionPriority,
      .attentionMode = policy.attentionMode,
  };
}

TovixSurfaceExitDecision TovixAppSurfaceDeclaration::exitDecision() const {
  const auto escape = declared(dismiss, &TovixAppSurfaceDismissPolicy::escape);
  if (!escape) return TovixSurfaceExitDecision::passThrough();
  if (escape->behavior == TovixAppSurfaceExitBehavior::close) return TovixSurfaceExitDecision::close();
  if (escape->action) return TovixSurfaceExitDecision::action(*escape->action);
  return TovixSurfaceExitDecision::passThrough();
}

TovixResolvedSurfacePolicy TovixSurfacePresentationResolver::resolve(const TovixAppSurfaceDeclaration& declaration) {
  const auto archetype = declaration.archetype();
  const auto& policy = archetypePolicy(archetype);
  const auto pointer = declared(declaration.interaction, &TovixAppSurfaceInteraction::pointer).value_or(policy.pointer);
  const auto multiplicityMode = declared(declaration.multiplicity, &TovixAppSurfaceMultiplicity::mode)
                                    .value_or(policy.multiplicityMode);
  auto multiplicityLimit = declared(declaration.multiplicity, &TovixAppSurfaceMultiplicity::limit);
  if (!multiplicityLimit && multiplicityMode == policy.multiplicityMode) multiplicityLimit = policy.multiplicityLimit;
  return {
      .archetype = archetype,
      .layer = policy.layer,
      .placement = policy.placement,
      .pointerEvents = pointer == TovixAppSurfaceHitTest::passthrough ? TovixAppSurfacePointerEvents::none
                                                                      : TovixAppSurfacePointerEvents::full,
      .keyboard = declared(declaration.interaction, &TovixAppSurfaceInteraction::keyboard).value_or(policy.keyboard),
      .attentionMode = declared(declaration.attention, &TovixAppSurfaceAttention::mode).value_or(policy.attentionMode),
      .attentionPriority =
          declared(declaration.attention, &TovixAppSurfaceAttention::priority).value_or(policy.attentionPriority),
      .multiplicityMode = multiplicityMode,
      .multiplicityLimit = multiplicityLimit,
  };
}

}  // namespace tovix::apps
