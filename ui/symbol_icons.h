#pragma once

#include <optional>
#include <string_view>

namespace tovix::ui {

// The icon that stands for a system symbol name: a ligature of the Material
// Icons font, which draws the icon when the ligature is set as text in that
// family. Absent for a name the table lacks.
std::optional<std::string_view> materialIconFor(std::string_view symbol);

}  // namespace tovix::ui
