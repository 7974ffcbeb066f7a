#pragma once

#include <functional>
#include <string>

namespace tovix::agents {

// What the editor-extension page's controls call; install and uninstall take
// the row's editor command.
struct AgentIDEExtensionPageActions {
  std::function<void()> back;
  std::function<void(const std::string& command)> install;
  std::function<void(const std::string& command)> uninstall;
  std::function<void()> retry;
};

}  // namespace tovix::agents
