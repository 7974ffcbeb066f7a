#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/environment.h"

namespace tovix::ui {

enum class TextCase { uppercase, lowercase };

// How texts inside a view are shown: in a case of their own (absent: as
// written, which also cancels a case set further out), with extra points
// between letters, and with digits of equal width.
inline const EnvironmentKey<std::optional<TextCase>> textCase{std::nullopt};
inline const EnvironmentKey<double> tracking{0};
inline const EnvironmentKey<bool> monospacedDigits{false};

// `text` in `textCase`, by the Unicode case rules.
std::string casedText(std::string_view text, std::optional<TextCase> textCase);

}  // namespace tovix::ui
