#pragma once

#include "platform/executor.h"
#include "ui/environment.h"

namespace tovix::dashboard {

// True while a host renders the window's views into still images: nothing
// scrolls and no animation runs.
inline const ui::EnvironmentKey<bool> windowSnapshotMode{false};

// The loop of the window showing the views, for controls that wait or repeat
// on it (a stepper's held cell repeats its step). The window's host sets it;
// without it, holding a stepper's cell steps once, like a click.
inline const ui::EnvironmentKey<platform::Executor*> windowExecutor{nullptr};

// How much height, in points, the pages' stage areas must give up.
inline const ui::EnvironmentKey<double> windowStageShrink{0};

}  // namespace tovix::dashboard
