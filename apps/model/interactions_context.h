#pragma once

#include <functional>

#include "control/interactions/interaction_submission.h"
#include "platform/task.h"

namespace tovix::apps {

struct InteractionsContext {
  // Hands a request an agent waits on to the control layer; ends when submitted.
  std::function<platform::Task<void>(control::InteractionSubmission)> request;
};

}  // namespace tovix::apps
