#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dashboard/agent_pages/claude_account_add_surface.h"
#include "ui/view.h"

namespace tovix::agents {

// The modal card for adding a Claude account: the found folders, a path
// field and a folder chooser. A failed add keeps the card open with the
// message; a successful one closes it.
struct ClaudeAccountAddSheet {
  std::vector<std::string> candidates;
  // Adds the folder; the message of what failed, else nothing.
  std::function<std::optional<std::string>(const std::string& path, ClaudeAccountAddSurface surface)> attemptAdd;
  // Asks the user for a folder; nothing when cancelled.
  std::function<std::optional<std::string>()> browse;
  std::function<void()> close;
  // Written "~" in the found folders.
  std::filesystem::path home;

  ui::View view() const;
};

}  // namespace tovix::agents
