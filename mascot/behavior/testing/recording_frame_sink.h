#pragma once

#include <string>
#include <vector>

#include "mascot/behavior/mascot_resolved_input_frame.h"

namespace tovix::mascot::testing {

// Keeps every frame it is handed, in order.
class RecordingFrameSink final : public MascotResolvedInputSink {
 public:
  void publishResolvedInputs(const MascotResolvedInputFrame& frame) override { frames.push_back(frame); }

  const MascotResolvedInputFrame& last() const { return frames.back(); }

  // The ids of the last frame's active requests, in order.
  std::vector<std::string> activeIds() const {
    std::vector<std::string> ids;
    for (const auto& request : last().activeRequestedInputs) ids.push_back(request.id);
    return ids;
  }

  std::vector<MascotResolvedInputFrame> frames;
};

}  // namespace tovix::mascot::testing
