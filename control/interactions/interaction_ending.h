#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "control/interactions/interaction_request.h"
#include "control/interactions/interaction_resolution_kind.h"
#include "platform/uuid.h"

namespace tovix::control {

// How an active interaction ended.
struct InteractionEnding {
  struct Answered {
    InteractionResolutionKind kind;
    InteractionRequest request;
  };
  struct AgentClosed {};
  struct Dismissed {};
  struct Removed {};

  std::variant<Answered, AgentClosed, Dismissed, Removed> value;

  // The ending of the resolution being announced right now, when it is the
  // one of this request; none outside the announcement. Main thread only.
  static std::optional<InteractionEnding> reportedEnding(const platform::Uuid& requestId);

};

// Makes `ending` the reported one of `requestId` for as long as it lives,
// then puts back what was reported before.
class ReportedInteractionEnding {
 public:
  ReportedInteractionEnding(const platform::Uuid& requestId, InteractionEnding ending);
  ~ReportedInteractionEnding();
  ReportedInteractionEnding(const ReportedInteractionEnding&) = delete;
  ReportedInteractionEnding& operator=(const ReportedInteractionEnding&) = delete;

 private:
  std::optional<std::pair<platform::Uuid, InteractionEnding>> previous_;
};

}  // namespace tovix::control
