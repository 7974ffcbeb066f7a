#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mascot/media/mascot_clip_timing.h"
#include "mascot/media/mascot_delivery_document.h"
#include "mascot/media/mascot_delivery_source.h"
#include "mascot/media/mascot_media_file.h"
#include "mascot/media/tovix_animation_config.h"

namespace tovix::mascot {

class VideoCache;

// A mascot's delivery made ready for the player: its media fetched into the
// video cache as far as they could be, and a localized copy of the document
// to play from.
struct MascotPreparedDelivery {
  // Upgraded.
  TovixAnimationConfig config;
  // The document prepared, with its remote links and delivered timings.
  MascotDeliveryDocument document;
  // The document as JSON text with the measured timings applied and every
  // link pointing at its file in the video cache.
  std::string localized;
  std::optional<MascotDeliverySource> source;
  std::string mascotKey;
  // Every media file of the document, in download order.
  std::vector<MascotMediaFile> media;
  // Those of `media` not in the cache when preparation ended.
  std::vector<MascotMediaFile> missing;
  MascotClipTimings timings;

  // A copy of `document` with `timings` applied and its links rewritten to
  // the files of `cache`, whether or not they exist, as compact JSON text
  // with sorted keys (text that is not UTF-8 is replaced, so writing never
  // fails).
  static std::string localizedText(const MascotDeliveryDocument& document, const MascotClipTimings& timings,
                                   const VideoCache& cache);
};

}  // namespace tovix::mascot
