#pragma once

#include "platform/clock.h"
#include "ui/environment.h"

namespace tovix::apps::panel {

// The clock the running page's countdown and progress read. The window
// showing the panel sets it and draws again every second while the panel
// counts down (WorkWithMePanelView::isCountingDown); without it the running
// step shows as at its start.
inline const ui::EnvironmentKey<const platform::Clock*> workWithMePanelClock{nullptr};

}  // namespace tovix::apps::panel
