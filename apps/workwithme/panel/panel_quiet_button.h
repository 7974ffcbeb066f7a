#pragma once

#include <functional>
#include <string>

#include "ui/view.h"

namespace tovix::apps::panel {

// The panel's text-only button, brighter while the pointer is over it.
struct PanelQuietButton {
  std::string title;
  std::function<void()> action;

  ui::View view() const;
};

}  // namespace tovix::apps::panel
