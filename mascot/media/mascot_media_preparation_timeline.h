#pragma once

#include "mascot/media/mascot_media_preparation_request.h"

namespace tovix::mascot {

// The developer-timeline record of media preparation.
struct MascotMediaPreparationTimeline {
  // One "media.preparation.event" at the stage "requested", to the timeline
  // bound on this thread. The clip's link is left out: signed links carry
  // credentials in their query.
  static void requested(const MascotMediaPreparationRequest& request);
};

}  // namespace tovix::mascot
