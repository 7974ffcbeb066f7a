#include "apps/surface_layout/tovix_surface_projection_selection_tracker.h"

#include <optional>

#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::apps {

namespace {

void emit(const TovixSurfaceLifecycleIdentity& lifecycle, std::string_view source, std::string_view rendererSurfaceId,
          std::string from, std::string to, std::optional<std::string> reason) {
  const bool selected = to == "selected";
  diagnostics::TovixDeveloperTimeline::current().emit(
      {"surface.projection.selection.changed"},
      {.source = std::string(source),
       .level = diagnostics::TovixTimelineLevel::core,
       .reason = std::move(reason),
       .appId = lifecycle.identity.appId(),
       .surfaceId = lifecycle.identity.surfaceId(),
       .surfaceInstanceId = lifecycle.identity.instanceId(),
       .surfacePresentationId = lifecycle.presentationId,
       .from = std::move(from),
       .to = std::move(to),
       .details = {{"renderer_surface", std::string(rendererSurfaceId)}, {"selected", selected}}});
}

}  // namespace

void TovixSurfaceProjectionSelectionTracker::record(const std::vector<TovixSurfaceLifecycleIdentity>& candidates,
                                                    const std::set<std::string>& selectedPresentationIds,
                                                    std::string_view source, std::string_view rendererSurfaceId) {
  std::map<std::string, TovixSurfaceLifecycleIdentity> byPresentationId;
  for (const auto& candidate : candidates) byPresentationId.insert_or_assign(candidate.presentationId, candidate);

  std::map<std::string, Snapshot> next;
  for (const auto& [presentationId, identity] : byPresentationId) {
    const bool selected = selectedPresentationIds.contains(presentationId);
    Snapshot snapshot{identity, selected ? "selected" : "suppressed"};
    const auto previous = snapshotsByPresentationId_.find(presentationId);
    if (previous == snapshotsByPresentationId_.end() || previous->second.state != snapshot.state) {
      emit(identity, source, rendererSurfaceId,
           previous == snapshotsByPresentationId_.end() ? "projected" : previous->second.state, snapshot.state,
           selected ? std::nullopt : std::optional<std::string>("projection_not_selected"));
    }
    next.emplace(presentationId, std::move(snapshot));
  }
  for (const auto& [presentationId, snapshot] : snapshotsByPresentationId_) {
    if (!next.contains(presentationId)) {
      emit(snapshot.identity, source, rendererSurfaceId, snapshot.state, "removed", "projection_removed");
    }
  }
  snapshotsByPresentationId_ = std::move(next);
}

}  // namespace tovix::apps
