#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dashboard/agent_pages/agent_ide_row_model.h"
#include "dashboard/kit/window_stage_mascot_source.h"

namespace tovix::agents {

// What an agent's editor-extension page shows.
struct AgentIDEExtensionPageModel {
  std::string agentName;
  // The mascot's name for the stage's headline.
  std::string mascotName;
  dashboard::WindowStageMascotSource mascot;
  std::vector<AgentIDERowModel> rows;
  // Whether the editors are being probed.
  bool isRefreshing = false;
  // The last failed action's text.
  std::optional<std::string> error;

  friend bool operator==(const AgentIDEExtensionPageModel&, const AgentIDEExtensionPageModel&) = default;
};

}  // namespace tovix::agents
