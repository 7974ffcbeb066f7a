#pragma once

#include "ui/environment.h"

namespace tovix::dashboard {

// True while a host renders the window's views into still images: nothing
// scrolls and no animation runs.
inline const ui::EnvironmentKey<bool> windowSnapshotMode{false};

// How much height, in points, the pages' stage areas must give up.
inline const ui::EnvironmentKey<double> windowStageShrink{0};

}  // namespace tovix::dashboard
