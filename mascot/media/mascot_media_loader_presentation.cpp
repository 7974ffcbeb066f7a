#include "mascot/media/mascot_media_loader_presentation.h"

#include <algorithm>

namespace tovix::mascot {

std::string MascotMediaLoaderPresentation::titleFor(const std::optional<std::string>& mascotName) {
  return mascotName ? "Getting " + *mascotName + " ready" : "Getting mascot ready";
}

std::optional<double> MascotMediaLoaderPresentation::ringFraction(
    const std::optional<VideoPreparationProgress>& progress) {
  if (!progress || progress->stage != VideoPreparationProgress::Stage::downloading) return std::nullopt;
  if (!progress->expectedBytes || *progress->expectedBytes <= 0) return std::nullopt;
  return std::clamp(static_cast<double>(progress->receivedBytes) / static_cast<double>(*progress->expectedBytes), 0.0,
                    1.0);
}

}  // namespace tovix::mascot
