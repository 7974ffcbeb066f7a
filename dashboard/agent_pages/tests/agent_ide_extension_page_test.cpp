#include "dashboard/agent_pages/agent_ide_extension_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dashboard/kit/window_color.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::agents {
namespace {

using Action = AgentIDERowModel::Action;
using dashboard::WindowColor;

class AgentIDEExtensionPageTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(const AgentIDEExtensionPageModel& shown) {
    return ui::layout(AgentIDEExtensionPage{shown, actions}.view(), {1000, 800}, measurer);
  }

  // The laid-out row of one editor.
  static const ui::LayoutNode& rowOf(const ui::LayoutTree& tree, const std::string& id) {
    const auto* row = tree.find(ui::query::id(id));
    EXPECT_TRUE(row) << id;
    return *row;
  }

  AgentIDEExtensionPageModel model{
      .agentName = "Codex",
      .mascotName = "Pim",
      .rows = {{"cursor", "Cursor", "Not installed", true, false, Action::install, {}},
               {"code", "VS Code", "Installed", true, false, Action::uninstall, {}},
               {"windsurf", "Windsurf", "Could not check", true, false, Action::retry, "windsurf timed out"},
               {"agy", "Antigravity", "Not detected", false, false, Action::none, {}}},
  };
  std::vector<std::string> calls;
  AgentIDEExtensionPageActions actions{
      .back = [this] { calls.push_back("back"); },
      .install = [this](const std::string& command) { calls.push_back("install " + command); },
      .uninstall = [this](const std::string& command) { calls.push_back("uninstall " + command); },
      .retry = [this] { calls.push_back("retry"); },
  };
  ui::testing::FixedTextMeasurer measurer;
};

TEST_F(AgentIDEExtensionPageTest, EachRowOffersTheControlOfItsAction) {
  const auto tree = lay(model);
  const struct {
    const char* id;
    const char* button;
    const char* call;
  } cases[] = {
      {"cursor", "Install", "install cursor"},
      {"code", "Uninstall", "uninstall code"},
      {"windsurf", "Retry", "retry"},
  };
  for (const auto& c : cases) {
    const auto& row = rowOf(tree, c.id);
    EXPECT_EQ(row.findAll(ui::query::role(ui::Role::button)).size(), 1u) << c.id;
    const auto* button = row.find(ui::query::button(c.button));
    ASSERT_TRUE(button) << c.id;
    EXPECT_GE(button->frame().x + button->frame().width, row.frame().x + row.frame().width - 1) << c.id;
    calls.clear();
    EXPECT_TRUE(button->tap());
    EXPECT_EQ(calls, std::vector<std::string>{c.call});
  }
  EXPECT_TRUE(rowOf(tree, "agy").findAll(ui::query::role(ui::Role::button)).empty());
  EXPECT_FALSE(tree.find(ui::query::accessibilityLabel("Working")));

  calls.clear();
  ASSERT_TRUE(tree.find(ui::query::button("Codex")));
  tree.find(ui::query::button("Codex"))->tap();
  EXPECT_EQ(calls, std::vector<std::string>{"back"});
}

TEST_F(AgentIDEExtensionPageTest, NamesAndStatesAreInkOnlyWhereTheEditorIsThereOrTheExtensionInstalled) {
  const auto tree = lay(model);
  const struct {
    const char* name;
    ui::Color nameColor;
    const char* state;
    ui::Color stateColor;
  } cases[] = {
      {"Cursor", WindowColor::ink, "Not installed", WindowColor::muted},
      {"VS Code", WindowColor::ink, "Installed", WindowColor::ink},
      {"Windsurf", WindowColor::ink, "Could not check", WindowColor::muted},
      {"Antigravity", WindowColor::muted, "Not detected", WindowColor::muted},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tree.find(ui::query::text(c.name))->foregroundColor(), c.nameColor) << c.name;
    EXPECT_EQ(tree.find(ui::query::text(c.state))->foregroundColor(), c.stateColor) << c.state;
  }
  EXPECT_EQ(tree.find(ui::query::text("Could not check"))->help(), "windsurf timed out");
  EXPECT_EQ(tree.find(ui::query::text("Installed"))->help(), std::nullopt);
}

TEST_F(AgentIDEExtensionPageTest, OnlyTheBusyRowShowsTheSpinnerInPlaceOfItsControl) {
  model.rows[1].isBusy = true;
  const auto tree = lay(model);
  const auto spinners = tree.findAll(ui::query::accessibilityLabel("Working"));
  ASSERT_EQ(spinners.size(), 1u);
  EXPECT_TRUE(rowOf(tree, "code").find(ui::query::accessibilityLabel("Working")));
  EXPECT_FALSE(tree.find(ui::query::button("Uninstall")));
  EXPECT_TRUE(tree.find(ui::query::button("Install")));
  EXPECT_TRUE(tree.find(ui::query::button("Retry")));
}

TEST_F(AgentIDEExtensionPageTest, WithoutRowsTheCardSaysWhetherEditorsAreBeingChecked) {
  const struct {
    bool isRefreshing;
    const char* shown;
    const char* hidden;
  } cases[] = {
      {true, "Checking editors…", "No supported editor found on this computer."},
      {false, "No supported editor found on this computer.", "Checking editors…"},
  };
  for (const auto& c : cases) {
    AgentIDEExtensionPageModel empty = model;
    empty.rows.clear();
    empty.isRefreshing = c.isRefreshing;
    const auto tree = lay(empty);
    ASSERT_TRUE(tree.find(ui::query::text(c.shown))) << c.shown;
    EXPECT_EQ(tree.find(ui::query::text(c.shown))->foregroundColor(), WindowColor::muted);
    EXPECT_FALSE(tree.find(ui::query::text(c.hidden))) << c.hidden;
  }
}

TEST_F(AgentIDEExtensionPageTest, TheErrorShowsUnderTheRows) {
  const std::string error = "Could not install. No supported IDE found (Cursor, VS Code, Windsurf, JetBrains)";
  EXPECT_FALSE(lay(model).find(ui::query::text(error)));
  model.error = error;
  const auto tree = lay(model);
  const auto* line = tree.find(ui::query::text(error));
  ASSERT_TRUE(line);
  const auto& last = rowOf(tree, "agy");
  EXPECT_GE(line->frame().y, last.frame().y + last.frame().height);
}

}  // namespace
}  // namespace tovix::agents
