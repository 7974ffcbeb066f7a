#pragma once

#include <map>
#include <optional>
#include <string>

#include "mascot/media/media_url.h"

namespace tovix::mascot {

// What a delivery document lists for one clip edge that can be timed.
struct MascotClipTimingCandidate {
  std::string edgeId;
  // The edge's clip: the rendition that plays here.
  MediaURL file;
  // The listed "duration" in seconds; 0 when there is none.
  double listed = 0;
  // The listed "speed", when there is one.
  std::optional<double> speed;
};

// The measured timing of one edge: its clip's real length, and the speed to
// write when the listed duration is off by a noticeable ratio.
struct MascotClipTiming {
  double duration = 0;
  std::optional<double> speed;

  friend bool operator==(const MascotClipTiming&, const MascotClipTiming&) = default;
};

// Timings by edge id.
using MascotClipTimings = std::map<std::string, MascotClipTiming>;

}  // namespace tovix::mascot
