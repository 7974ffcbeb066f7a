#pragma once

#include <string>
#include <vector>

#include "control/interactions/interaction_response_handling.h"

namespace tovix::control::testing {

// Records what it was asked to do, as "dismiss <tool>" or "duplicate <tool>".
class RecordingResponseHandler final : public InteractionResponseHandling {
 public:
  void dismiss(const InteractionRequest& request) override { calls.push_back("dismiss " + request.toolName.value_or("?")); }
  void resolveDuplicate(const InteractionRequest& request) override {
    calls.push_back("duplicate " + request.toolName.value_or("?"));
  }

  std::vector<std::string> calls;
};

}  // namespace tovix::control::testing
