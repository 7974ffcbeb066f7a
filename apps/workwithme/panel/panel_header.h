#pragma once

#include <functional>
#include <string>

#include "ui/view.h"

namespace tovix::apps::panel {

// The top row of every page of the panel: the title, up to two lines, and a
// close glyph that runs `close`.
ui::View panelHeader(std::string title, std::function<void()> close);
// Muted small text that wraps onto as many lines as it needs.
ui::View panelCaption(std::string text);

}  // namespace tovix::apps::panel
