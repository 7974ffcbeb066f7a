#pragma once

#include "ui/view.h"

namespace tovix::dashboard {

// The white rounded field behind a text input, with an ink border 1.5 wide
// while `emphasised` (focused) and a light 1-point border otherwise.
ui::View windowInputChrome(const ui::View& input, bool emphasised);

}  // namespace tovix::dashboard
