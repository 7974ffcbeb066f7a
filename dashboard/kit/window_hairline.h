#pragma once

#include "ui/view.h"

namespace tovix::dashboard {

// The one-point divider of card footers, rows, section labels and fact strips;
// it spans the width offered.
ui::View WindowHairline();

}  // namespace tovix::dashboard
