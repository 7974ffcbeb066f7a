#include "dashboard/agent_pages/agent_ide_row_model.h"

#include <gtest/gtest.h>

namespace tovix::agents {
namespace {

using Action = AgentIDERowModel::Action;
using focus::IDEStatus;

TEST(AgentIDERowModelTest, EachEditorStateGivesItsTextControlAndTooltip) {
  const struct {
    IDEStatus::State state;
    AgentIDERowModel row;
  } cases[] = {
      {IDEStatus::NotDetected{}, {"windsurf", "Windsurf", "Not detected", false, false, Action::none, {}}},
      {IDEStatus::NotInstalled{}, {"windsurf", "Windsurf", "Not installed", true, false, Action::install, {}}},
      {IDEStatus::Installed{}, {"windsurf", "Windsurf", "Installed", true, false, Action::uninstall, {}}},
      {IDEStatus::ProbeFailure{IDEStatus::ProbeFailure::Kind::timedOut, "windsurf did not answer in 5 s"},
       {"windsurf", "Windsurf", "Could not check", true, false, Action::retry, "windsurf did not answer in 5 s"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AgentIDERowModel::make({"Windsurf", "windsurf", c.state}, std::nullopt), c.row) << c.row.stateText;
  }
}

TEST(AgentIDERowModelTest, OnlyTheEditorOfTheRunningActionIsBusy) {
  const IDEStatus code{"VS Code", "code", IDEStatus::Installed{}};
  const struct {
    std::optional<std::string> busyCommand;
    bool isBusy;
  } cases[] = {{std::nullopt, false}, {"code", true}, {"cursor", false}, {"", false}, {"code-insiders", false}};
  for (const auto& c : cases) {
    const auto row = AgentIDERowModel::make(code, c.busyCommand);
    EXPECT_EQ(row.isBusy, c.isBusy) << c.busyCommand.value_or("(none)");
    EXPECT_EQ(row.action, Action::uninstall) << "a busy row keeps its action";
  }
}

}  // namespace
}  // namespace tovix::agents
