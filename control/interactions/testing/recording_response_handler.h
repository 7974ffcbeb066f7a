#pragma once

#include <string>
#include <vector>

#include "control/interactions/interaction_response_handling.h"

namespace tovix::control::testing {

// Records what it was asked to do, as "handle <tool>", "dismiss <tool>" or
// "duplicate <tool>"; every answer ends as `outcome`.
class RecordingResponseHandler final : public InteractionResponseHandling {
 public:
  ResolutionOutcome handle(const InteractionResolutionKind&, const InteractionRequest& request) override {
    calls.push_back("handle " + request.toolName.value_or("?"));
    return outcome;
  }
  void dismiss(const InteractionRequest& request) override {
    calls.push_back("dismiss " + request.toolName.value_or("?"));
  }
  void resolveDuplicate(const InteractionRequest& request) override {
    calls.push_back("duplicate " + request.toolName.value_or("?"));
  }

  ResolutionOutcome outcome = ResolutionOutcome::allowed;
  std::vector<std::string> calls;
};

}  // namespace tovix::control::testing
