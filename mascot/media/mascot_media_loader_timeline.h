#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mascot/media/mascot_media_loader_log_context.h"

namespace tovix::mascot {

// The developer-timeline record of a loading card coming on and leaving the
// screen.
struct MascotMediaLoaderTimeline {
  // One "media.loader.visibility.changed" to the timeline bound on this
  // thread, in the trace context bound there. Never fails.
  static void visibilityChanged(bool visible, const std::string& presentationId,
                                const MascotMediaLoaderLogContext& context,
                                std::optional<std::int64_t> durationMilliseconds);
};

}  // namespace tovix::mascot
