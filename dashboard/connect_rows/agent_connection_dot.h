#pragma once

#include "ui/view.h"

namespace tovix::dashboard {

// How present one way of reaching an agent is.
enum class AgentConnectionDot {
  installed,     // present and current
  partial,       // present but out of date, incomplete or in need of a repair
  notInstalled,  // absent
};

// The 8-point status dot of a connection row; only fill and ring differ.
struct AgentConnectionDotView {
  AgentConnectionDot dot = AgentConnectionDot::notInstalled;

  ui::View view() const;
};

}  // namespace tovix::dashboard
