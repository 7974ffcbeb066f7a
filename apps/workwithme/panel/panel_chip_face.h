#pragma once

#include "ui/view.h"

namespace tovix::apps::panel {

// The selectable chip look of the panel: `content` on a small rounded
// rectangle, lit and strongly outlined when selected, clear otherwise; the
// whole rectangle takes clicks.
ui::View panelChipFace(const ui::View& content, bool selected);

}  // namespace tovix::apps::panel
