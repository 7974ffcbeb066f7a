#pragma once

#include <functional>
#include <string>

#include "ui/view.h"

namespace tovix::apps::panel {

// The panel's filled orange button, a shade darker while the pointer is over it.
struct PanelPrimaryButton {
  std::string title;
  std::function<void()> action;

  ui::View view() const;
};

}  // namespace tovix::apps::panel
