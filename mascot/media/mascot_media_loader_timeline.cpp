#include "mascot/media/mascot_media_loader_timeline.h"

#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::mascot {

namespace {

diagnostics::TovixTimelineValue orNull(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return *text;
}

std::string stageName(const VideoPreparationProgress& progress) {
  using Stage = VideoPreparationProgress::Stage;
  switch (progress.stage) {
    case Stage::checkingCache:
      return "checking_cache";
    case Stage::queued:
      return "queued";
    case Stage::downloading:
      return "downloading";
    case Stage::validating:
      return "validating";
    case Stage::preparingPlayback:
      return "preparing_playback";
    case Stage::ready:
      return progress.cacheHit ? "ready_cache_hit" : "ready_downloaded";
    case Stage::failed:
      return "failed";
  }
  return "failed";
}

}  // namespace

void MascotMediaLoaderTimeline::visibilityChanged(bool visible, const std::string& presentationId,
                                                  const MascotMediaLoaderLogContext& context,
                                                  std::optional<std::int64_t> durationMilliseconds) {
  diagnostics::TovixTimelineDetails details{
      {"visible", visible},
      {"presentation_id", presentationId},
      {"presentation_source", std::string(rawValue(context.source))},
      {"activation_id", context.activationId ? diagnostics::TovixTimelineValue(context.activationId->text()) : nullptr},
      {"preparation_id", orNull(context.preparationId)},
      {"cache_key", orNull(context.cacheKey)},
      {"animation_name", orNull(context.animationName)},
      {"mascot_name", context.mascotName},
      {"progress_stage", context.progress ? diagnostics::TovixTimelineValue(stageName(*context.progress)) : nullptr},
      {"node_id", orNull(context.nodeId)},
      {"node", orNull(context.nodeName)},
      {"edge_id", orNull(context.edgeId)},
      {"displayed_edge_id", orNull(context.displayedEdgeId)},
      {"phase", orNull(context.phase)},
      {"current_video_file", orNull(context.currentVideoFile)},
  };
  if (durationMilliseconds) details.emplace("visible_duration_ms", *durationMilliseconds);
  diagnostics::TovixDeveloperTimeline::current().emit(
      {"media.loader.visibility.changed"},
      {.source = "mascot-media-loader",
       .level = diagnostics::TovixTimelineLevel::detail,
       .outcome = diagnostics::TovixTimelineOutcome::success,
       .reason = visible ? "loader_presented" : "loader_dismissed",
       .appId = context.appId,
       .requestId = context.requestId,
       .durationMilliseconds = durationMilliseconds,
       .details = std::move(details)});
}

}  // namespace tovix::mascot
