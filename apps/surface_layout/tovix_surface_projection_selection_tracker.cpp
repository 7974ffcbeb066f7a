#include "apps/surface_layout/tovix_surface_projection_selection_tracker.h"

#include <optional>

#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::apps {

namespace {

void emitChange(const TovixSurfaceLifecycleIdentity& lifecycle, bool selected, std::optional<std::string> reason,
                std::string_view source, std::string_view rendererSurfaceId) {
  diagnostics::TovixDeveloperTimeline::current().emit(
      {"surface.projection.selection.changed"},
      {.source = std::string(source),
       .level = diagnostics::TovixTimelineLevel::detail,
       .reason = std::move(reason),
       .appId = lifecycle.identity.appId(),
       .surfaceId = lifecycle.identity.surfaceId(),
       .surfaceInstanceId = lifecycle.identity.instanceId(),
       .surfacePresentationId = lifecycle.presentationId,
       .details = {{"renderer_surface", std::string(rendererSurfaceId)}, {"selected", selected}}});
}

}  // namespace

void TovixSurfaceProjectionSelectionTracker::record(const std::vector<TovixSurfaceLifecycleIdentity>& candidates,
                                                    const std::set<std::string>& selectedPresentationIds,
                                                    std::string_view source, std::string_view rendererSurfaceId) {
  std::map<std::string, Snapshot> next;
  for (const auto& candidate : candidates) {
    Snapshot snapshot{candidate, selectedPresentationIds.contains(candidate.presentationId)};
    const auto previous = snapshots_.find(candidate.presentationId);
    if (previous == snapshots_.end() || !(previous->second == snapshot)) {
      emitChange(candidate, snapshot.selected,
                 snapshot.selected ? std::nullopt : std::optional<std::string>("projection_not_selected"), source,
                 rendererSurfaceId);
    }
    next.insert_or_assign(candidate.presentationId, std::move(snapshot));
  }
  for (const auto& [presentationId, snapshot] : snapshots_) {
    if (!next.contains(presentationId)) {
      emitChange(snapshot.identity, false, "projection_removed", source, rendererSurfaceId);
    }
  }
  snapshots_ = std::move(next);
}

}  // namespace tovix::apps
