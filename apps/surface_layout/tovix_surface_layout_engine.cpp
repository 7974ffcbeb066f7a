#include "apps/surface_layout/tovix_surface_layout_engine.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "apps/surface_layout/tovix_app_surface_placement_resolver.h"
#include "apps/surface_layout/tovix_surface_arbiter.h"

namespace tovix::apps {

namespace {

using Rect = TovixAppSurfaceRect;
using Engine = TovixSurfaceLayoutEngine;
using Resolver = TovixAppSurfacePlacementResolver;
using Placement = TovixAppSurfaceResolvedPlacement;
using Trail = std::vector<std::string>;

struct Seed {
  const TovixSurfaceLayoutRequest* request;
  TovixSurfaceArchetype archetype;
  Placement resolved;
  Trail debugReasons;
};

struct FinalPlacement {
  Placement placement;
  Trail debugReasons;
  std::optional<std::string> failureReason;
};

int layerRank(TovixSurfaceLayer layer) {
  switch (layer) {
    case TovixSurfaceLayer::overlay: return 0;
    case TovixSurfaceLayer::panel: return 1;
    case TovixSurfaceLayer::notice: return 2;
    case TovixSurfaceLayer::hud: return 3;
    case TovixSurfaceLayer::space: break;
  }
  return 4;
}

int layerRankOf(const TovixSurfaceLayoutRequest& request) {
  return layerRank(archetypePolicy(request.declaration.archetype()).layer);
}

bool sidePlacementIsAutomatic(const TovixAppSurfaceDeclaration& declaration) {
  const auto& presentation = declaration.presentation;
  return !presentation || !presentation->place || !presentation->place->side ||
         *presentation->place->side == TovixAppSurfaceSide::auto_;
}

std::optional<Placement> dockedPlacement(const TovixSurfaceLayoutRequest& request,
                                         const TovixSurfaceLayoutEnvironment& environment) {
  const auto& declaration = request.declaration;
  if (declaration.coversMascot() ||
      archetypePolicy(declaration.archetype()).placement != TovixSurfacePlacementKind::beside ||
      !sidePlacementIsAutomatic(declaration) || !declaration.placementIntent().followsMascot ||
      !environment.mascotFrame) {
    return std::nullopt;
  }
  return Resolver::dockPlacement(declaration, *environment.mascotFrame, std::nullopt,
                                 Resolver::surfaceSize(declaration), environment.screenFrame, environment.dockLayout);
}

Seed makeSeed(const TovixSurfaceLayoutRequest& request, const TovixSurfaceLayoutEnvironment& environment) {
  const auto& declaration = request.declaration;
  const auto archetype = declaration.archetype();
  const auto dock = dockedPlacement(request, environment);
  const bool onVideoCanvas = declaration.coversMascot() && environment.mascotWindowFrame.has_value();
  const auto anchor = onVideoCanvas ? environment.mascotWindowFrame : environment.mascotFrame;
  auto start = dock ? *dock : Resolver::resolve(declaration, anchor, environment.screenFrame);
  Trail trail{"resolved:" + start.geometry.side,
              "archetype:" + std::string(kTovixSurfaceArchetypeNames.name(archetype))};
  if (dock) trail.push_back("dock:hud");
  if (onVideoCanvas) trail.push_back("anchor:video_canvas");
  if (archetype == TovixSurfaceArchetype::space && anchor) {
    const double side = anchor->extentX() + 2 * Engine::ringGap + 2 * Engine::labelHeadroom;
    start = start.movedTo({anchor->midX() - side / 2, anchor->midY() - side / 2, side, side});
    trail.push_back("host:shared-space-canvas");
  }
  return {&request, archetype, std::move(start), std::move(trail)};
}

TovixSurfaceCardinality cardinalityOf(const TovixResolvedSurfacePolicy& policy) {
  switch (policy.multiplicityMode) {
    case TovixAppSurfaceMultiplicityMode::many: return TovixSurfaceCardinality::unlimited();
    case TovixAppSurfaceMultiplicityMode::stack:
      return TovixSurfaceCardinality::stack(policy.multiplicityLimit.value_or(Engine::defaultStackLimit));
    case TovixAppSurfaceMultiplicityMode::queue: return TovixSurfaceCardinality::oneQueued();
    case TovixAppSurfaceMultiplicityMode::one: break;
  }
  return TovixSurfaceCardinality::one();
}

bool sideBegins(const std::string& side, std::string_view prefix) { return side.starts_with(prefix); }

Placement stackedPlacement(const Placement& placement, std::int64_t stackIndex, const Rect& screenFrame) {
  if (stackIndex < 1) return placement;
  const auto& frame = placement.frame;
  const auto& side = placement.geometry.side;
  const double n = static_cast<double>(stackIndex);
  Rect moved = frame.movedBy(0, n * (frame.extentY() + Engine::stackGap));
  if (sideBegins(side, "bottom")) moved = frame.movedBy(0, -n * (frame.extentY() + Engine::stackGap));
  if (sideBegins(side, "left")) moved = frame.movedBy(-n * (frame.extentX() + Engine::stackGap), 0);
  if (sideBegins(side, "right")) moved = frame.movedBy(n * (frame.extentX() + Engine::stackGap), 0);
  auto result = placement.movedTo(Resolver::clamp(moved, screenFrame.insetBy(Resolver::screenInset)));
  result.geometry.stackIndex = stackIndex;
  return result;
}

Rect shifted(const Rect& frame, const Rect& obstacle, const std::string& side) {
  const double gap = Engine::shiftGap;
  if (sideBegins(side, "bottom")) return frame.movedTo(frame.minX(), obstacle.minY() - frame.extentY() - gap);
  if (sideBegins(side, "left")) return frame.movedTo(obstacle.minX() - frame.extentX() - gap, frame.minY());
  if (sideBegins(side, "right")) return frame.movedTo(obstacle.maxX() + gap, frame.minY());
  return frame.movedTo(frame.minX(), obstacle.maxY() + gap);
}

// The hit that reaches furthest towards the surface's side comes first.
bool hitsAhead(const TovixSurfaceParticipant* a, const TovixSurfaceParticipant* b, const std::string& side) {
  double keyA = -a->frame.maxY();
  double keyB = -b->frame.maxY();
  if (sideBegins(side, "bottom")) keyA = a->frame.minY(), keyB = b->frame.minY();
  if (sideBegins(side, "left")) keyA = a->frame.minX(), keyB = b->frame.minX();
  if (sideBegins(side, "right")) keyA = -a->frame.maxX(), keyB = -b->frame.maxX();
  if (keyA != keyB) return keyA < keyB;
  return a->id < b->id;
}

bool avoids(const TovixSurfaceParticipant& surface, const TovixSurfaceParticipant& obstacle) {
  if (obstacle.id == surface.id || obstacle.layoutEligibilityReason) return false;
  if (obstacle.mode == surface.mode) return obstacle.priority >= surface.priority;
  return attentionModeRank(obstacle.mode) > attentionModeRank(surface.mode);
}

FinalPlacement solveFinalPlacement(const Placement& start, const TovixSurfaceParticipant& surface,
                                   const std::vector<TovixSurfaceParticipant>& obstacles,
                                   const TovixSurfaceLayoutEnvironment& environment) {
  const auto bounds = environment.screenFrame.insetBy(Resolver::screenInset);
  const auto& side = start.geometry.side;
  Trail steps;
  const auto finish = [&](const Rect& frame, bool failed) {
    return FinalPlacement{start.movedTo(frame), steps,
                          failed ? std::optional<std::string>("placement-unavailable") : std::nullopt};
  };
  auto frame = Resolver::clamp(start.frame, bounds);
  if (!Engine::framesEqual(frame, start.frame)) steps.push_back("placement:clamped");

  std::vector<const TovixSurfaceParticipant*> candidates;
  for (const auto& obstacle : obstacles) {
    if (avoids(surface, obstacle)) candidates.push_back(&obstacle);
  }
  if (!Engine::frameFits(frame, bounds)) {
    steps.push_back("placement:outside-screen");
    return finish(frame, true);
  }
  const auto limit = candidates.size() + 1;
  for (std::size_t attempt = 1;; ++attempt) {
    std::vector<const TovixSurfaceParticipant*> hits;
    for (const auto* candidate : candidates) {
      if (candidate->frame.intersects(frame)) hits.push_back(candidate);
    }
    if (hits.empty()) return finish(frame, false);
    std::sort(hits.begin(), hits.end(), [&](const auto* a, const auto* b) { return hitsAhead(a, b, side); });
    const auto moved = shifted(frame, hits.front()->frame, side);
    const auto clamped = Resolver::clamp(moved, bounds);
    steps.push_back("avoid:" + hits.front()->id);
    if (!Engine::framesEqual(clamped, moved)) steps.push_back("placement:clamped");
    if (Engine::framesEqual(clamped, frame)) {
      steps.push_back("placement:blocked");
      return finish(frame, true);
    }
    if (attempt == limit) {
      steps.push_back("placement:attempt-limit");
      return finish(clamped, true);
    }
    if (!Engine::frameFits(clamped, bounds)) {
      steps.push_back("placement:outside-screen");
      return finish(clamped, true);
    }
    frame = clamped;
  }
}

std::vector<TovixSurfaceParticipant> currentlyVisibleParticipants(
    const std::vector<TovixSurfaceParticipantDecision>& decisions) {
  std::vector<TovixSurfaceParticipant> visible;
  for (const auto& decision : decisions) {
    if (decision.isVisible) visible.push_back(decision.participant);
  }
  return visible;
}

}  // namespace

bool TovixSurfaceLayoutEngine::framesEqual(const Rect& a, const Rect& b) {
  return std::abs(a.minX() - b.minX()) < tolerance && std::abs(a.minY() - b.minY()) < tolerance &&
         std::abs(a.extentX() - b.extentX()) < tolerance && std::abs(a.extentY() - b.extentY()) < tolerance;
}

bool TovixSurfaceLayoutEngine::frameFits(const Rect& frame, const Rect& bounds) {
  return frame.minX() >= bounds.minX() - tolerance && frame.maxX() <= bounds.maxX() + tolerance &&
         frame.minY() >= bounds.minY() - tolerance && frame.maxY() <= bounds.maxY() + tolerance;
}

bool TovixSurfaceLayoutEngine::surfaceStackSort(const TovixSurfaceLayoutRequest& a,
                                                const TovixSurfaceLayoutRequest& b) {
  const auto intentA = a.declaration.placementIntent();
  const auto intentB = b.declaration.placementIntent();
  if (intentA.attentionMode != intentB.attentionMode) {
    return attentionModeRank(intentA.attentionMode) > attentionModeRank(intentB.attentionMode);
  }
  const double priorityA = Resolver::boundedPriority(intentA.priority);
  const double priorityB = Resolver::boundedPriority(intentB.priority);
  if (priorityA != priorityB) return priorityA > priorityB;
  if (a.updatedAt != b.updatedAt) return a.updatedAt > b.updatedAt;
  if (a.sequence != b.sequence) return a.sequence > b.sequence;
  return a.storageKey() < b.storageKey();
}

TovixSurfaceParticipant TovixSurfaceLayoutEngine::participant(const TovixSurfaceLayoutRequest& request,
                                                              const Rect& frame,
                                                              std::optional<std::string> layoutEligibilityReason) {
  const auto intent = request.declaration.placementIntent();
  const auto& identity = request.lifecycleIdentity.identity;
  return TovixSurfaceParticipant({
      .id = request.storageKey(),
      .frame = frame,
      .priority = Resolver::boundedPriority(intent.priority),
      .archetype = request.declaration.archetype(),
      .mode = intent.attentionMode,
      .multiplicityKey = identity.appId() + ":" + identity.surfaceId(),
      .cardinality = cardinalityOf(TovixSurfacePresentationResolver::resolve(request.declaration)),
      .layoutEligibilityReason = std::move(layoutEligibilityReason),
      .lifecycleIdentity = request.lifecycleIdentity,
      .sequence = request.sequence,
      .createdAt = request.createdAt,
      .updatedAt = request.updatedAt,
  });
}

TovixSurfaceLayoutResult TovixSurfaceLayoutEngine::resolve(const std::vector<TovixSurfaceLayoutRequest>& requests,
                                                           const TovixSurfaceLayoutEnvironment& environment) {
  std::vector<const TovixSurfaceLayoutRequest*> ordered;
  for (const auto& request : requests) ordered.push_back(&request);
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
    const int rankA = layerRankOf(*a);
    const int rankB = layerRankOf(*b);
    return rankA != rankB ? rankA < rankB : surfaceStackSort(*a, *b);
  });

  std::vector<Seed> seeds;
  auto seedParticipants = environment.hostParticipants;
  for (const auto* request : ordered) {
    seeds.push_back(makeSeed(*request, environment));
    seedParticipants.push_back(participant(*request, seeds.back().resolved.frame, std::nullopt));
  }
  const auto blockers = TovixSurfaceArbiter::cardinalityBlockers(seedParticipants);
  std::vector<TovixSurfaceParticipant> obstacleBase;
  for (const auto& host : environment.hostParticipants) {
    if (!blockers.contains(host.id)) obstacleBase.push_back(host);
  }

  std::map<std::string, std::int64_t> stackCounts;
  std::vector<TovixSurfaceParticipant> placed;
  TovixSurfaceLayoutResult result;
  for (auto& seed : seeds) {
    const auto& request = *seed.request;
    auto trail = seed.debugReasons;
    Placement placement = seed.resolved;
    std::optional<std::string> preliminaryReason;
    std::int64_t stackIndex = 0;
    if (blockers.contains(request.storageKey())) {
      trail.push_back("cardinality:suppressed");
    } else {
      const auto policy = TovixSurfacePresentationResolver::resolve(request.declaration);
      std::optional<std::string> stackKey;
      if (policy.multiplicityMode == TovixAppSurfaceMultiplicityMode::stack) {
        const auto& identity = request.lifecycleIdentity.identity;
        stackKey = identity.appId() + ":" + identity.surfaceId() + ":" + seed.resolved.geometry.side;
        stackIndex = stackCounts[*stackKey];
        placement = stackedPlacement(seed.resolved, stackIndex, environment.screenFrame);
        trail.push_back("stack:" + std::to_string(stackIndex));
      }
      if (archetypePolicy(seed.archetype).placement == TovixSurfacePlacementKind::beside) {
        auto obstacles = obstacleBase;
        obstacles.insert(obstacles.end(), placed.begin(), placed.end());
        auto solved = solveFinalPlacement(placement, participant(request, placement.frame, std::nullopt),
                                          currentlyVisibleParticipants(TovixSurfaceArbiter::resolve(obstacles)),
                                          environment);
        trail.insert(trail.end(), solved.debugReasons.begin(), solved.debugReasons.end());
        placement = std::move(solved.placement);
        if (solved.failureReason) {
          trail.push_back("layout:" + *solved.failureReason);
          preliminaryReason = solved.failureReason;
        }
      }
      if (!preliminaryReason) {
        if (stackKey) stackCounts[*stackKey] = stackIndex + 1;
        placed.push_back(participant(request, placement.frame, std::nullopt));
      }
    }
    auto geometry = placement.geometry;
    geometry.frame = placement.frame;
    geometry.visible = !preliminaryReason;
    geometry.visibilityReason = preliminaryReason;
    geometry.stackIndex = stackIndex;
    geometry.debugReasons = std::move(trail);
    result.decisions.push_back({.lifecycleIdentity = request.lifecycleIdentity,
                                .declaration = request.declaration,
                                .requestedFrame = seed.resolved.frame,
                                .frame = placement.frame,
                                .geometry = std::move(geometry),
                                .isVisible = !preliminaryReason,
                                .visibilityReason = preliminaryReason});
  }

  auto finalParticipants = environment.hostParticipants;
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    const auto& decision = result.decisions[i];
    finalParticipants.push_back(participant(*seeds[i].request, decision.frame, decision.visibilityReason));
  }
  result.surfaceDecisions = TovixSurfaceArbiter::resolve(finalParticipants);
  const auto hostCount = environment.hostParticipants.size();
  for (std::size_t i = 0; i < result.decisions.size(); ++i) {
    auto& decision = result.decisions[i];
    const auto& verdict = result.surfaceDecisions[hostCount + i];
    decision.isVisible = verdict.isVisible;
    decision.visibilityReason = verdict.visibilityReason;
    decision.geometry.visible = verdict.isVisible;
    decision.geometry.visibilityReason = verdict.visibilityReason;
    if (verdict.visibilityReason) decision.geometry.debugReasons.push_back("arbiter:" + *verdict.visibilityReason);
  }
  return result;
}

}  // namespace tovix::apps
