#pragma once

#include "ui/environment.h"

namespace tovix::dashboard {

// The colouring of a key cap: on a light surface, on the orange primary
// button, or on a dark surface.
enum class WindowKbdStyle { plain, onPrimary, onInk };

// The colouring key caps inside take when they are given none.
inline const ui::EnvironmentKey<WindowKbdStyle> windowKbdStyle{WindowKbdStyle::plain};

}  // namespace tovix::dashboard
