#pragma once

#include <optional>
#include <string>

#include "focus/ide_status.h"

namespace tovix::agents {

// One editor's row on an agent's editor-extension page.
struct AgentIDERowModel {
  // The control the row offers.
  enum class Action { install, uninstall, retry, none };

  // The editor's command, which the row's actions receive.
  std::string id;
  std::string name;
  std::string stateText;
  bool isDetected = true;
  bool isBusy = false;
  Action action = Action::none;
  // The tooltip of the state text.
  std::optional<std::string> help;

  // The row of one probed editor; busy while `busyCommand` is its command.
  static AgentIDERowModel make(const focus::IDEStatus& status, const std::optional<std::string>& busyCommand);

  friend bool operator==(const AgentIDERowModel&, const AgentIDERowModel&) = default;
};

}  // namespace tovix::agents
