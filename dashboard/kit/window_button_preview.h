#pragma once

#include <optional>

#include "ui/environment.h"

namespace tovix::dashboard {

// A look forced on every kit button below, whatever the pointer and keyboard do.
enum class WindowButtonPreview { hover, pressed, focused };

inline const ui::EnvironmentKey<std::optional<WindowButtonPreview>> windowButtonPreview{std::nullopt};

}  // namespace tovix::dashboard
