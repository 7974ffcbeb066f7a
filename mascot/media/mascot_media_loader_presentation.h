#pragma once

#include <optional>
#include <string>

#include "mascot/media/mascot_media_loader_log_context.h"
#include "mascot/media/video_preparation_progress.h"

namespace tovix::mascot {

// What one loading card shows.
struct MascotMediaLoaderPresentation {
  VideoPreparationProgress progress;
  std::string title;
  MascotMediaLoaderLogContext context;
  // True while a preparation that needs the network is under way; false for a
  // final state or a quick one.
  bool shouldRemainVisible = false;

  // "Getting <name> ready", or "Getting mascot ready" without a name.
  static std::string titleFor(const std::optional<std::string>& mascotName);
  // The ring's filled share, between 0 and 1, while downloading with a known
  // positive total; none (an animated ring) for any other progress.
  static std::optional<double> ringFraction(const std::optional<VideoPreparationProgress>& progress);

  friend bool operator==(const MascotMediaLoaderPresentation&, const MascotMediaLoaderPresentation&) = default;
};

}  // namespace tovix::mascot
