#pragma once

#include <string>

#include "ui/view.h"

namespace tovix::dashboard {

// The error notice under an agent's connection list.
struct AgentInlineError {
  std::string message;

  ui::View view() const;
};

}  // namespace tovix::dashboard
