#pragma once

#include <functional>

#include "ui/view.h"

namespace tovix::dashboard {

// Makes `action` the window's default action while `view` is shown: Return
// without Shift, Control, Option or Command runs it.
ui::View windowDefaultAction(const ui::View& view, std::function<void()> action);

}  // namespace tovix::dashboard
