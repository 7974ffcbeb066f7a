#pragma once

#include <functional>
#include <string>

#include "ui/view.h"

namespace tovix::agents {

// A command the user can run by hand, and how to copy it.
struct AgentManualCommandModel {
  std::string text;
  std::string command;
  // Shows the button's copied look; the model's owner sets it.
  bool copied = false;
  std::function<void()> copy;
};

// The "Manual command" block of an AgentManualCommandModel: the explanation,
// then the command on one line with its copy button.
struct AgentManualCommandView {
  AgentManualCommandModel model;

  ui::View view() const;
};

}  // namespace tovix::agents
