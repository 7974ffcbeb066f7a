#pragma once

#include "agents/installers/hook_check.h"
#include "ui/view.h"

namespace tovix::doctor {

// The round pass, warning or error mark of a check row and of the summary.
struct ConnectionDoctorStatusMark {
  agents::HookCheck::Status status = agents::HookCheck::Status::ok;

  ui::View view() const;
};

}  // namespace tovix::doctor
