#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mascot/behavior/mascot_input.h"
#include "mascot/behavior/mascot_resolved_input_frame.h"
#include "platform/clock.h"
#include "platform/sequence_checker.h"

namespace tovix::diagnostics {
class AnalyticsService;
}

namespace tovix::mascot {

// The last step before the running mascot: projects each resolved frame onto
// the inputs the mascot accepts (an unsupported winner gives way to the best
// supported request and is reported once), and publishes the frame's
// behaviour inputs, summary inputs and delivered actions as resolved-stage
// inputs of source "mascot-arbiter", each carrying the frame metadata
// ("resolved.frame.id" groups one frame); an action no longer delivered is
// published false once.
//
// Main thread only.
class MascotInputChannel final : public MascotResolvedInputSink {
 public:
  using Publish = std::function<void(const MascotInput&)>;
  using SupportsInput = std::function<bool(const std::string& inputName)>;
  using UnsupportedPerformance = std::function<void(const MascotRequestedInput&)>;

  // `clock` dates the inputs and the behaviour resolutions; `analytics` may be
  // null (nothing is reported).
  MascotInputChannel(Publish publish, SupportsInput supportsInput, UnsupportedPerformance onUnsupportedPerformance,
                     const platform::Clock& clock, diagnostics::AnalyticsService* analytics);

  void publishResolvedInputs(const MascotResolvedInputFrame& frame) override;

  std::int64_t resolvedFrameSequence() const { return resolvedFrameSequence_; }

 private:
  bool accepts(const MascotRequestedInput& request) const { return supportsInput_(request.name()); }
  MascotResolvedInputFrame projectForDelivery(const MascotResolvedInputFrame& frame);
  void observeMissing(const MascotRequestedInput& request, const std::string& inputName);
  MascotInputMetadata resolvedFrameMetadata(const std::optional<MascotRequestedInput>& resolvedWinner,
                                            const std::optional<MascotRequestedInput>& deliveredWinner,
                                            const std::optional<std::string>& winnerName);
  void publishBehaviorInputs(const MascotResolvedBehaviorInputs& snapshot, const MascotInputMetadata& frameMetadata);
  std::vector<MascotRequestedInput> deliveredGroup(const MascotResolvedInputFrame& projected) const;
  void publishResolved(const std::string& name, ConditionValue value, MascotInputMetadata metadata);
  void reportDelivery(const MascotRequestedInput& winner, const MascotInputMetadata& frameMetadata,
                      const std::string& outcome) const;

  Publish publish_;
  SupportsInput supportsInput_;
  UnsupportedPerformance onUnsupportedPerformance_;
  const platform::Clock& clock_;
  diagnostics::AnalyticsService* analytics_;

  // The actions the last frame published true, with their request metadata.
  std::map<std::string, MascotInputMetadata> lastPublishedActionMetadata_;
  // "<request id>:<input name>" of the unsupported winner last reported.
  std::optional<std::string> lastMissingObservationKey_;
  std::int64_t resolvedFrameSequence_ = 0;
  platform::SequenceChecker sequence_{"MascotInputChannel"};
};

}  // namespace tovix::mascot
