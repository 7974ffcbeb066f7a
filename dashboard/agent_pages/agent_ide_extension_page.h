#pragma once

#include "dashboard/agent_pages/agent_ide_extension_page_actions.h"
#include "dashboard/agent_pages/agent_ide_extension_page_model.h"
#include "ui/view.h"

namespace tovix::agents {

// The page on which the user adds the terminal-focus extension to, or removes
// it from, each editor: the agent's stage, then a card with one row per
// editor. It draws only its model and calls only its actions.
struct AgentIDEExtensionPage {
  AgentIDEExtensionPageModel model;
  AgentIDEExtensionPageActions actions;

  ui::View view() const;

 private:
  ui::View card() const;
  ui::View rows() const;
  ui::View row(const AgentIDERowModel& row, bool isFirst) const;
  // The row's trailing control.
  ui::View control(const AgentIDERowModel& row) const;
};

}  // namespace tovix::agents
