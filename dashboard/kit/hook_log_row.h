#pragma once

#include <optional>
#include <string>

#include "dashboard/kit/hook_log_entry_model.h"
#include "ui/view.h"

namespace tovix::dashboard {

// One row of a connection test's live log: a ringed circle and `waitingText`
// while no event has arrived, then a filled check with the event's time, what
// happened, the mascot's reaction and, when known, its readiness.
struct HookLogRow {
  std::optional<HookLogEntryModel> entry;
  bool isFirst = false;
  std::string waitingText;

  ui::View view() const;
};

}  // namespace tovix::dashboard
