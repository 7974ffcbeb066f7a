#include "dashboard/agent_pages/agent_ide_row_model.h"

#include <variant>

namespace tovix::agents {

namespace {

struct RowState {
  std::string stateText;
  bool isDetected;
  AgentIDERowModel::Action action;
  std::optional<std::string> help;
};

struct StateOf {
  using Action = AgentIDERowModel::Action;
  RowState operator()(const focus::IDEStatus::NotDetected&) const { return {"Not detected", false, Action::none, {}}; }
  RowState operator()(const focus::IDEStatus::NotInstalled&) const {
    return {"Not installed", true, Action::install, {}};
  }
  RowState operator()(const focus::IDEStatus::Installed&) const { return {"Installed", true, Action::uninstall, {}}; }
  RowState operator()(const focus::IDEStatus::ProbeFailure& failure) const {
    return {"Could not check", true, Action::retry, failure.message};
  }
};

}  // namespace

AgentIDERowModel AgentIDERowModel::make(const focus::IDEStatus& status, const std::optional<std::string>& busyCommand) {
  RowState state = std::visit(StateOf{}, status.state);
  return {.id = status.command,
          .name = status.name,
          .stateText = std::move(state.stateText),
          .isDetected = state.isDetected,
          .isBusy = busyCommand == status.command,
          .action = state.action,
          .help = std::move(state.help)};
}

}  // namespace tovix::agents
