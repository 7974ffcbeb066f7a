#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "dashboard/agent_pages/agent_connection_item_view.h"
#include "dashboard/agent_pages/claude_account_add_sheet.h"
#include "dashboard/agent_pages/claude_account_row_view.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "ui/key_event.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/text_field.h"
#include "ui/view_states.h"
#include "ui/views.h"

namespace tovix::agents {
namespace {

const ui::TextFieldLayout* textField(const ui::LayoutTree& tree) {
  for (const ui::LayoutNode* node : tree.findAll(ui::query::role(ui::Role::layout))) {
    if (const auto* field = ui::textFieldOf(*node)) return field;
  }
  return nullptr;
}

const ui::LayoutNode* symbol(const ui::LayoutTree& tree, const std::string& name) {
  for (const ui::LayoutNode* node : tree.findAll(ui::query::role(ui::Role::symbol))) {
    if (std::get<ui::NamedContent>(node->node().content).name == name) return node;
  }
  return nullptr;
}

// Tells the outermost view that follows the pointer that it is over it.
void hoverOutermost(const ui::LayoutTree& tree) {
  for (const ui::LayoutNode* node : tree.findAll(ui::query::role(ui::Role::modifier))) {
    if (node->modifier<ui::modifier::Hover>()) return node->hover(true);
  }
  FAIL() << "nothing follows the pointer";
}

class ClaudeAccountViewsTest : public ::testing::Test {
 protected:
  // Laid out as a window does, keeping view state across layouts.
  ui::LayoutTree lay(const ui::View& view, bool snapshot = false) {
    ui::Environment environment;
    environment.set(dashboard::windowSnapshotMode, snapshot);
    return ui::layout(view, {640, 560}, measurer, environment, &states);
  }

  ClaudeAccountRowModel account(std::string label = "Work") {
    return {.id = "a1",
            .label = std::move(label),
            .color = dashboard::WindowColor::orange,
            .subtitle = "~/work/settings.json, hooks missing",
            .subtitleIsWarning = true,
            .cycleColor = [this] { ++cycles; },
            .rename = [this](const std::string& label) { renames.push_back(label); },
            .actions = {{"Reinstall", dashboard::AgentRowAction::Secondary{}, false, [] {}}}};
  }

  ClaudeAccountAddSheet sheet(std::vector<std::string> candidates = {}) {
    return {std::move(candidates),
            [this](const std::string& path, ClaudeAccountAddSurface surface) {
              attempts.emplace_back(path, surface);
              return addFailure;
            },
            [this] { return browsed; }, [this] { ++closes; }, "/home/me"};
  }

  ui::testing::FixedTextMeasurer measurer;
  ui::ViewStates states;
  int cycles = 0;
  std::vector<std::string> renames;
  std::vector<std::pair<std::string, ClaudeAccountAddSurface>> attempts;
  std::optional<std::string> addFailure;
  std::optional<std::string> browsed;
  int closes = 0;
};

TEST_F(ClaudeAccountViewsTest, RenamingCommitsTrimmedNamesAndEscapeRestores) {
  enum class Ending { returnKey, focusLost, escape };
  const struct {
    const char* name;
    std::string typed;
    Ending ending;
    std::vector<std::string> renames;
    std::string fieldAfter;
  } cases[] = {
      {"return trims", "  Job \n", Ending::returnKey, {"Job"}, "  Job \n"},
      {"blank restores", " \t", Ending::returnKey, {}, "Work"},
      {"unchanged calls nothing", "Work", Ending::returnKey, {}, "Work"},
      {"clicking elsewhere commits", "Job", Ending::focusLost, {"Job"}, "Job"},
      {"escape restores", "Job", Ending::escape, {}, "Work"},
  };
  for (const auto& c : cases) {
    states = {};
    renames.clear();
    const ui::View view = ClaudeAccountRowView{account(), true}.view();
    textField(lay(view))->setFocused(true);
    textField(lay(view))->edit(c.typed);
    const auto tree = lay(view);
    switch (c.ending) {
      case Ending::returnKey:
        textField(tree)->submit();
        break;
      case Ending::focusLost:
        textField(tree)->setFocused(false);
        break;
      case Ending::escape:
        EXPECT_TRUE(ui::dispatchKeyDown(tree.root(), {53, 0})) << c.name;
        EXPECT_FALSE(textField(lay(view))->isFocused()) << c.name;
        break;
    }
    EXPECT_EQ(renames, c.renames) << c.name;
    EXPECT_EQ(textField(lay(view))->text(), c.fieldAfter) << c.name;
  }
}

TEST_F(ClaudeAccountViewsTest, PencilAndRingShowOnlyOnHoverAndSnapshotsShowPlainText) {
  const ui::View view = ClaudeAccountRowView{account(), false}.view();
  auto tree = lay(view);
  EXPECT_EQ(symbol(tree, "pencil")->opacity(), 0);
  EXPECT_EQ(tree.find(ui::query::text("~/work/settings.json, hooks missing"))->foregroundColor(),
            dashboard::WindowColor::pink);
  const ui::LayoutNode* badge = tree.find(ui::query::role(ui::Role::button));
  EXPECT_EQ(badge->help(), "Change the badge colour");
  badge->tap();
  EXPECT_EQ(cycles, 1);
  const auto ringOpacity = [](const ui::LayoutNode& badge) {
    return badge.findAll(ui::query::role(ui::Role::shape)).back()->opacity();
  };
  EXPECT_EQ(ringOpacity(*badge), 0);

  hoverOutermost(tree);
  tree = lay(view);
  EXPECT_EQ(symbol(tree, "pencil")->opacity(), 1);
  EXPECT_DOUBLE_EQ(ringOpacity(*tree.find(ui::query::role(ui::Role::button))), 0.45);
  textField(tree)->setFocused(true);
  EXPECT_EQ(symbol(lay(view), "pencil")->opacity(), 0) << "hidden while the name is edited";

  states = {};
  const auto still = lay(view, true);
  EXPECT_EQ(textField(still), nullptr);
  EXPECT_NE(still.find(ui::query::text("Work")), nullptr);
  EXPECT_EQ(symbol(still, "pencil")->opacity(), 0);
}

TEST_F(ClaudeAccountViewsTest, ItemsDrawTheirKindAndARenamedAccountStartsAfresh) {
  int ignores = 0, adds = 0, opens = 0;
  const std::vector<AgentConnectionItem> items{
      {dashboard::AgentConnectionRowModel{.id = "hooks-claude-code", .title = "Hooks", .subtitle = "Installed."}},
      {account()},
      {ClaudeCandidateRowModel{"/home/me/.claude-work", [&] { ++ignores; }, [&] { ++adds; }}},
      {ClaudeCandidateRowModel{"/home/me2/claude", [] {}, [] {}}},
      {AgentConnectionItem::AddClaudeAccount{[&] { ++opens; }}},
  };
  EXPECT_EQ(items[0].id(), "row-hooks-claude-code");
  EXPECT_EQ(items[1].id(), "account-a1");
  EXPECT_EQ(items[2].id(), "candidate-/home/me/.claude-work");
  EXPECT_EQ(items[4].id(), "add-account");

  std::vector<ui::View> views;
  for (const auto& item : items) views.push_back(AgentConnectionItemView{item, views.empty(), "/home/me"}.view());
  const auto tree = lay(ui::VStack({.spacing = 0}, views));
  EXPECT_NE(tree.find(ui::query::text("Hooks")), nullptr);
  EXPECT_NE(tree.find(ui::query::id("a1-Work")), nullptr);
  EXPECT_NE(tree.find(ui::query::text("~/.claude-work")), nullptr);
  EXPECT_NE(tree.find(ui::query::text("/home/me2/claude")), nullptr) << "a sibling of home keeps its path";
  EXPECT_NE(tree.find(ui::query::text("For accounts run with CLAUDE_CONFIG_DIR")), nullptr);
  tree.find(ui::query::button("Ignore"))->tap();
  tree.find(ui::query::button("Add"))->tap();
  tree.find(ui::query::button("Add Claude account…"))->tap();
  EXPECT_EQ(std::make_tuple(ignores, adds, opens), std::make_tuple(1, 1, 1));

  // As the page lists it, under the item's own identity.
  const auto listed = [&](const std::string& label) {
    return ui::VStack({AgentConnectionItemView{{account(label)}, true, "/home/me"}.view().id("account-a1")});
  };
  const auto field = [&](const std::string& label) { return textField(lay(listed(label)))->text(); };
  textField(lay(listed("Work")))->edit("Jo");
  EXPECT_EQ(field("Work"), "Jo");
  EXPECT_EQ(field("Job"), "Job") << "a new label is a new view";
}

TEST_F(ClaudeAccountViewsTest, SheetWithoutFoundFoldersShowsTheHintAndBlankPathsDoNothing) {
  const ui::View view = sheet().view();
  auto tree = lay(view);
  EXPECT_NE(tree.find(ui::query::text("Found on this computer")), nullptr);
  EXPECT_EQ(symbol(tree, "folder") != nullptr, true) << "the Browse button's symbol";
  EXPECT_EQ(tree.findAll(ui::query::button("Add")).size(), 1u);
  EXPECT_TRUE(tree.find(ui::query::button("Add"))->disabled());
  textField(tree)->edit("  \n");
  tree = lay(view);
  EXPECT_TRUE(tree.find(ui::query::button("Add"))->disabled());
  textField(tree)->submit();
  EXPECT_TRUE(attempts.empty());

  browsed = std::nullopt;
  tree.find(ui::query::button("Browse…"))->tap();
  EXPECT_TRUE(attempts.empty());
  EXPECT_EQ(closes, 0);
  tree.find(ui::query::button("Cancel"))->tap();
  EXPECT_EQ(closes, 1);
}

TEST_F(ClaudeAccountViewsTest, EachSheetControlAddsTrimmedPathsAndClosesOnlyOnSuccess) {
  enum class Control { foundAdd, pathReturn, pathButton, browse };
  const struct {
    const char* name;
    Control control;
    std::string path;
    ClaudeAccountAddSurface surface;
  } cases[] = {
      {"found folder", Control::foundAdd, "/home/me/.claude-work", ClaudeAccountAddSurface::sheetFound},
      {"return in the field", Control::pathReturn, "~/claude-x", ClaudeAccountAddSurface::sheetPath},
      {"add beside the field", Control::pathButton, "~/claude-x", ClaudeAccountAddSurface::sheetPath},
      {"browse", Control::browse, "/picked", ClaudeAccountAddSurface::sheetBrowse},
  };
  for (const bool fails : {false, true}) {
    for (const auto& c : cases) {
      states = {};
      attempts.clear();
      closes = 0;
      addFailure = fails ? std::optional<std::string>("/x is not a directory") : std::nullopt;
      browsed = " /picked\n";
      const ui::View view = sheet({"/home/me/.claude-work"}).view();
      textField(lay(view))->edit("  ~/claude-x \n");
      const auto tree = lay(view);
      EXPECT_NE(tree.find(ui::query::text("~/.claude-work")), nullptr);
      switch (c.control) {
        case Control::foundAdd:
          tree.findAll(ui::query::button("Add")).front()->tap();
          break;
        case Control::pathReturn:
          textField(tree)->submit();
          break;
        case Control::pathButton:
          tree.findAll(ui::query::button("Add")).back()->tap();
          break;
        case Control::browse:
          tree.find(ui::query::button("Browse…"))->tap();
          break;
      }
      EXPECT_EQ(attempts, (std::vector<std::pair<std::string, ClaudeAccountAddSurface>>{{c.path, c.surface}}))
          << c.name;
      EXPECT_EQ(closes, fails ? 0 : 1) << c.name;
      const auto after = lay(view);
      EXPECT_EQ(after.find(ui::query::text("/x is not a directory")) != nullptr, fails) << c.name;
      EXPECT_EQ(textField(after)->text(), "  ~/claude-x \n") << "the typed path stays: " << c.name;
    }
  }
}

}  // namespace
}  // namespace tovix::agents
