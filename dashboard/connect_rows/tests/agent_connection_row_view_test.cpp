#include "dashboard/connect_rows/agent_connection_row_view.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "dashboard/connect_rows/agent_connection_analytics.h"
#include "dashboard/connect_rows/agent_inline_error.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_modal_layer.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/view_states.h"

namespace tovix::dashboard {
namespace {

class AgentConnectionRowViewTest : public ::testing::Test {
 protected:
  // Laid out as a window lays out a page, keeping the rows' state across layouts.
  ui::LayoutTree lay(const AgentConnectionRowModel& row, double width = 520) {
    return ui::layout(windowModalLayer(AgentConnectionRowView{row, true}.view()), {width, 400}, measurer, {}, &states);
  }

  AgentRowAction uninstall(bool disabled = false) {
    return {"Uninstall", AgentRowAction::Destructive{{"Uninstall Codex's hooks?", "It stops reacting.", "Uninstall"}},
            disabled, [this] { performed.push_back("Uninstall"); }};
  }
  AgentRowAction plain(std::string title, AgentRowAction::Style style) {
    return {title, style, false, [this, title] { performed.push_back(title); }};
  }

  // The fill of every circle under `node`, back to front.
  static std::vector<ui::Color> circleColors(const ui::LayoutNode& node) {
    std::vector<ui::Color> colors;
    for (const auto* shape : node.findAll(ui::query::role(ui::Role::shape))) {
      if (std::get<ui::Shape>(shape->node().content).kind == ui::ShapeKind::circle) {
        colors.push_back(shape->foregroundColor().value_or(ui::Color::black()));
      }
    }
    return colors;
  }

  ui::testing::FixedTextMeasurer measurer;
  ui::ViewStates states;
  std::vector<std::string> performed;
};

TEST_F(AgentConnectionRowViewTest, DotsDifferOnlyInFillAndRing) {
  const struct {
    AgentConnectionDot dot;
    std::vector<ui::Color> colors;
  } cases[] = {
      {AgentConnectionDot::installed, {WindowColor::ink}},
      {AgentConnectionDot::partial, {ui::Color::white(), WindowColor::pink}},
      {AgentConnectionDot::notInstalled, {ui::Color::white(), WindowColor::muted}},
  };
  for (const auto& c : cases) {
    const auto tree = ui::layout(AgentConnectionDotView{c.dot}.view(), {100, 100}, measurer);
    EXPECT_EQ(circleColors(tree.root()), c.colors);
    for (const auto* shape : tree.findAll(ui::query::role(ui::Role::shape))) {
      EXPECT_EQ(shape->frame().width, 8);
      EXPECT_EQ(shape->frame().height, 8);
    }
  }
}

TEST_F(AgentConnectionRowViewTest, ButtonsRunTheirActionsAndABusyRowShowsOnlyASpinner) {
  AgentConnectionRowModel row{"hooks-codex", "Hooks", "Installed.", false, AgentConnectionDot::installed, false,
                              {plain("Reinstall", AgentRowAction::Primary{}), plain("Docs", AgentRowAction::Link{})}};
  auto tree = lay(row);
  const auto* reinstall = tree.find(ui::query::button("Reinstall"));
  const auto* docs = tree.find(ui::query::button("Docs"));
  ASSERT_TRUE(reinstall && docs);
  EXPECT_LT(reinstall->frame().x, docs->frame().x);
  EXPECT_EQ(tree.find(ui::query::text("Hooks"))->frame().x, tree.find(ui::query::text("Installed.")) ->frame().x);
  reinstall->tap();
  docs->tap();
  EXPECT_EQ(performed, (std::vector<std::string>{"Reinstall", "Docs"}));

  row.isBusy = true;
  tree = lay(row);
  EXPECT_TRUE(tree.findAll(ui::query::role(ui::Role::button)).empty());
  EXPECT_FALSE(tree.findAll(ui::query::role(ui::Role::shape)).empty()) << "the spinner's ring";

  row.isBusy = false;
  row.actions.clear();
  EXPECT_TRUE(lay(row).findAll(ui::query::role(ui::Role::button)).empty());
}

TEST_F(AgentConnectionRowViewTest, ADestructiveActionRunsOnlyOnceConfirmed) {
  const AgentConnectionRowModel row{"hooks-codex", "Hooks", "", false, AgentConnectionDot::installed, false,
                                    {uninstall()}};
  auto tree = lay(row);
  EXPECT_FALSE(tree.find(ui::query::text("Uninstall Codex's hooks?")));
  tree.find(ui::query::button("Uninstall"))->tap();
  EXPECT_TRUE(performed.empty());

  tree = lay(row);
  ASSERT_TRUE(tree.find(ui::query::text("Uninstall Codex's hooks?")));
  tree.find(ui::query::button("Cancel"))->tap();
  tree = lay(row);
  EXPECT_FALSE(tree.find(ui::query::text("Uninstall Codex's hooks?")));
  EXPECT_TRUE(performed.empty());

  tree.find(ui::query::button("Uninstall"))->tap();
  tree = lay(row);
  // The card's confirming button is the last one labelled "Uninstall".
  tree.findAll(ui::query::button("Uninstall")).back()->tap();
  EXPECT_EQ(performed, (std::vector<std::string>{"Uninstall"}));
  EXPECT_FALSE(lay(row).find(ui::query::text("Uninstall Codex's hooks?")));
}

TEST_F(AgentConnectionRowViewTest, ADisabledDestructiveActionCannotAsk) {
  const AgentConnectionRowModel row{"hooks-codex", "Hooks", "", false, AgentConnectionDot::installed, false,
                                    {uninstall(true)}};
  auto tree = lay(row);
  EXPECT_FALSE(tree.find(ui::query::button("Uninstall"))->tap());
  EXPECT_FALSE(lay(row).find(ui::query::text("Uninstall Codex's hooks?")));
}

TEST_F(AgentConnectionRowViewTest, ALongStatusWrapsAndGrowsTheRow) {
  AgentConnectionRowModel row{"hooks-codex", "Hooks", "Short.", true, AgentConnectionDot::partial, false, {}};
  auto tree = lay(row, 300);
  const auto* status = tree.find(ui::query::text("Short."));
  EXPECT_EQ(status->foregroundColor(), WindowColor::pink);
  const double shortHeight = tree.root().content().frame().height;
  EXPECT_EQ(shortHeight, 56);

  row.subtitle = std::string(400, 'x');
  row.subtitleIsWarning = false;
  tree = lay(row, 300);
  status = tree.find(ui::query::text(row.subtitle));
  EXPECT_EQ(status->foregroundColor(), WindowColor::muted);
  EXPECT_GT(status->lines().size(), 1u);
  EXPECT_GT(tree.root().content().frame().height, shortHeight);
}

TEST(AgentConnectionAnalyticsTest, NamedKeysJoinTheExtraOnes) {
  const auto properties =
      AgentConnectionAnalytics::properties("codex", "hooks", "install", "success", AgentConnectionAnalytics::kAgentPage,
                                           {{"installed", true}, {"action", "stale"}});
  EXPECT_EQ(properties, (diagnostics::AnalyticsProperties{{"app_id", "codex"},
                                                          {"connection_type", "hooks"},
                                                          {"action", "install"},
                                                          {"result", "success"},
                                                          {"source", "agent_page"},
                                                          {"installed", true}}));
}

}  // namespace
}  // namespace tovix::dashboard
