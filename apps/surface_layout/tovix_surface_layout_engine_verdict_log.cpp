#include <set>

#include "apps/surface_layout/tovix_app_surface_placement_resolver.h"
#include "apps/surface_layout/tovix_surface_layout_engine.h"
#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::apps {

namespace {

using diagnostics::TovixTimelineDetails;
using diagnostics::TovixTimelineValue;

void record(const TovixSurfaceVerdictLogSnapshot& snapshot, std::optional<std::string> reason,
            TovixTimelineDetails details) {
  diagnostics::TovixDeveloperTimeline::current().emit(
      {"arbitration.verdict.changed"}, {.source = "surface-arbiter",
                                        .level = diagnostics::TovixTimelineLevel::detail,
                                        .reason = std::move(reason),
                                        .appId = snapshot.appId,
                                        .surfaceId = snapshot.surfaceId,
                                        .surfaceInstanceId = snapshot.instanceId,
                                        .surfacePresentationId = snapshot.presentationId,
                                        .details = std::move(details)});
}

struct Verdict {
  std::string id;
  TovixSurfaceVerdictLogSnapshot who;
  bool visible = false;
  std::optional<std::string> reason;
  std::string zone;
  std::optional<std::string> blocker;
  TovixTimelineDetails fields;
};

class VerdictLog {
 public:
  explicit VerdictLog(std::map<std::string, TovixSurfaceVerdictLogSnapshot>& previous) : previous_(previous) {}

  void emit(Verdict verdict) {
    seen_.insert(verdict.id);
    verdict.who.signature = verdict.who.presentationId.value_or("") + "|" + (verdict.visible ? "true" : "false") +
                            "|" + verdict.reason.value_or("") + "|" + verdict.zone + "|" +
                            verdict.blocker.value_or("");
    const auto existing = previous_.find(verdict.id);
    if (existing != previous_.end() && existing->second.signature == verdict.who.signature) return;
    if (verdict.who.appId == "native") verdict.who.appId.reset();
    verdict.fields["visible"] = verdict.visible;
    verdict.fields["zone"] = verdict.zone;
    verdict.fields["blocker"] = verdict.blocker ? TovixTimelineValue(*verdict.blocker) : TovixTimelineValue(nullptr);
    previous_.insert_or_assign(verdict.id, verdict.who);
    record(verdict.who, verdict.reason, std::move(verdict.fields));
  }

  void removeUnseen() {
    for (auto entry = previous_.begin(); entry != previous_.end();) {
      if (seen_.contains(entry->first)) {
        ++entry;
        continue;
      }
      record(entry->second, "removed", {{"identity", entry->first}, {"visible", false}});
      entry = previous_.erase(entry);
    }
  }

 private:
  std::map<std::string, TovixSurfaceVerdictLogSnapshot>& previous_;
  std::set<std::string> seen_;
};

std::string layerName(TovixSurfaceArchetype archetype) {
  return std::string(kTovixSurfaceLayerNames.name(archetypePolicy(archetype).layer));
}

}  // namespace

void TovixSurfaceLayoutEngine::logVerdictChanges(const std::vector<TovixSurfaceLayoutDecision>& decisions,
                                                 const std::vector<TovixSurfaceParticipantDecision>& surfaceDecisions,
                                                 std::map<std::string, TovixSurfaceVerdictLogSnapshot>& previous) {
  std::map<std::string, std::optional<std::string>> blockers;
  for (const auto& decision : surfaceDecisions) blockers.emplace(decision.participant.id, decision.blockerId);

  VerdictLog log(previous);
  std::set<std::string> appKeys;
  for (const auto& decision : decisions) {
    const auto key = decision.storageKey();
    appKeys.insert(key);
    const auto& identity = decision.lifecycleIdentity.identity;
    const auto intent = decision.declaration.placementIntent();
    const auto archetype = decision.declaration.archetype();
    const auto blocker = blockers.find(key);
    log.emit({.id = key,
              .who = {.appId = identity.appId(),
                      .surfaceId = identity.surfaceId(),
                      .instanceId = identity.instanceId(),
                      .presentationId = decision.lifecycleIdentity.presentationId},
              .visible = decision.isVisible,
              .reason = decision.visibilityReason,
              .zone = decision.geometry.side,
              .blocker = blocker == blockers.end() ? std::nullopt : blocker->second,
              .fields = {{"identity", key},
                         {"archetype", std::string(kTovixSurfaceArchetypeNames.name(archetype))},
                         {"mode", std::string(kTovixAppSurfaceAttentionModeNames.name(intent.attentionMode))},
                         {"priority", TovixAppSurfacePlacementResolver::boundedPriority(intent.priority)},
                         {"layer", layerName(archetype)},
                         {"click_through", intent.pointerEvents == TovixAppSurfacePointerEvents::none}}});
  }
  for (const auto& decision : surfaceDecisions) {
    const auto& participant = decision.participant;
    if (appKeys.contains(participant.id)) continue;
    TovixSurfaceVerdictLogSnapshot who{.appId = "native", .surfaceId = participant.id};
    if (const auto& lifecycle = participant.lifecycleIdentity) {
      who = {.appId = lifecycle->identity.appId(),
             .surfaceId = lifecycle->identity.surfaceId(),
             .instanceId = lifecycle->identity.instanceId(),
             .presentationId = lifecycle->presentationId};
    }
    log.emit({.id = participant.id,
              .who = std::move(who),
              .visible = decision.isVisible,
              .reason = decision.visibilityReason,
              .zone = layerName(participant.archetype),
              .blocker = decision.blockerId,
              .fields = {{"identity", participant.id},
                         {"renderer_surface", participant.id},
                         {"archetype", std::string(kTovixSurfaceArchetypeNames.name(participant.archetype))},
                         {"mode", std::string(kTovixAppSurfaceAttentionModeNames.name(participant.mode))},
                         {"priority", participant.priority},
                         {"layer", layerName(participant.archetype)}}});
  }
  log.removeUnseen();
}

}  // namespace tovix::apps
