#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/surface_layout/tovix_surface_participant.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::apps {

// The latest arbitration decisions, which the overlay's views obey: a host
// element shows only while visibility(of:) answers visible for its id.
// Main thread only.
class TovixSurfaceDecisionStore {
 public:
  struct Visibility {
    enum class Case : std::uint8_t { unknown, visible, hidden };
    Case value = Case::unknown;
    std::optional<std::string> reason;  // of hidden

    friend bool operator==(const Visibility&, const Visibility&) = default;
  };

  // Publishes the decisions of a pass unless they equal the stored ones:
  // raises the revision, emits changed, then calls onDecisionsChanged.
  void apply(const std::vector<TovixSurfaceParticipantDecision>& decisions);

  Visibility visibility(std::string_view participantId) const;

  const std::map<std::string, TovixSurfaceParticipantDecision, std::less<>>& decisionsById() const;
  std::int64_t revision() const;

  // Called with the decisions as applied; the central store routes keyboard
  // commands from them.
  std::function<void(const std::vector<TovixSurfaceParticipantDecision>&)> onDecisionsChanged;
  platform::Signal<> changed;

 private:
  platform::SequenceChecker sequence_{"TovixSurfaceDecisionStore"};
  std::map<std::string, TovixSurfaceParticipantDecision, std::less<>> decisionsById_;
  std::int64_t revision_ = 0;
};

}  // namespace tovix::apps
