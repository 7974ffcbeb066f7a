#include "app/menu_bar_view.h"

#include <gtest/gtest.h>

#include "app/tests/menu_bar_panel_fixture.h"
#include "dashboard/kit/brand_palette.h"
#include "ui/layout_tree.h"
#include "ui/query.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::app {
namespace {

using dashboard::BrandPalette;

class MenuBarViewTest : public testing::MenuBarPanelFixture {
 protected:
  ui::LayoutTree lay() { return ui::layout(MenuBarView(context).body(), {400, 3000}, measurer_); }

  template <typename Content>
  static std::vector<std::string> contents(const ui::LayoutTree& tree, ui::Role role) {
    std::vector<std::string> out;
    for (const auto* node : tree.findAll(ui::query::role(role))) {
      if constexpr (std::is_same_v<Content, ui::TextContent>) {
        out.push_back(std::get<ui::TextContent>(node->node().content).text);
      } else {
        out.push_back(std::get<ui::NamedContent>(node->node().content).name);
      }
    }
    return out;
  }
  static std::vector<std::string> texts(const ui::LayoutTree& tree) {
    return contents<ui::TextContent>(tree, ui::Role::text);
  }
  static std::vector<std::string> symbols(const ui::LayoutTree& tree) {
    return contents<ui::NamedContent>(tree, ui::Role::symbol);
  }
  static bool shows(const ui::LayoutTree& tree, const std::string& text) {
    return tree.find(ui::query::text(text)) != nullptr;
  }
  // The titles of the rows and cards between two section texts, in order.
  static std::vector<std::string> between(const std::vector<std::string>& all, const std::string& from,
                                          const std::string& to, const std::vector<std::string>& titles) {
    std::vector<std::string> out;
    auto it = std::find(all.begin(), all.end(), from);
    for (; it != all.end() && *it != to; ++it) {
      if (std::find(titles.begin(), titles.end(), *it) != titles.end()) out.push_back(*it);
    }
    return out;
  }

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

struct InboxCase {
  const char* name;
  int requests;
  std::vector<std::string> history;
  std::size_t cards;
  std::vector<std::string> recent;
  bool allQuiet;
  bool markAllReadEnabled;
};

const std::vector<std::string> kFourHistory{"h1", "h2", "h3", "h4"};

class MenuBarViewInboxTest : public MenuBarViewTest, public ::testing::WithParamInterface<InboxCase> {};

TEST_P(MenuBarViewInboxTest, SectionsFollowTheInbox) {
  const auto& c = GetParam();
  for (auto title = c.history.rbegin(); title != c.history.rend(); ++title) addHistory(*title);
  for (int i = 0; i < c.requests; ++i) addRequest("cmd" + std::to_string(i));
  const auto tree = lay();

  EXPECT_EQ(shows(tree, "Needs you"), c.cards > 0);
  EXPECT_EQ(tree.findAll(ui::query::text("Allow")).size(), c.cards);
  EXPECT_EQ(between(texts(tree), "Recent", "Mascot", kFourHistory), c.recent);
  EXPECT_EQ(shows(tree, "All quiet"), c.allQuiet);
  const auto* markAllRead = tree.find(ui::query::accessibilityLabel("Mark all notifications as read"));
  ASSERT_TRUE(markAllRead);
  EXPECT_EQ(markAllRead->disabled(), !c.markAllReadEnabled);
  EXPECT_EQ(markAllRead->opacity(), c.markAllReadEnabled ? 1.0 : 0.5);
  EXPECT_FALSE(shows(tree, "Running agents"));
  EXPECT_EQ(tree.root().frame().width, MenuBarView::kWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Inboxes, MenuBarViewInboxTest,
    ::testing::Values(InboxCase{"empty", 0, {}, 0, {}, true, false},
                      InboxCase{"three_requests_four_history", 3, kFourHistory, 3, {"h1", "h2"}, false, true},
                      InboxCase{"five_requests_fill_the_recent_places", 5, kFourHistory, 5, {}, false, true},
                      InboxCase{"requests_only", 2, {}, 2, {}, false, true},
                      InboxCase{"history_only", 0, {"h1", "h2"}, 0, {"h1", "h2"}, false, true}),
    [](const ::testing::TestParamInfo<InboxCase>& info) { return std::string(info.param.name); });

TEST_F(MenuBarViewTest, EmptyPanelKeepsHeaderMascotAndActionRowsInOrder) {
  const auto tree = lay();
  EXPECT_EQ(texts(tree), (std::vector<std::string>{"Tovix", "Online", "Recent", "Mark all read", "All quiet", "Mascot",
                                                   "Hide", "Open Tovix", "Diagnose Connection...", "Quit"}));
  EXPECT_EQ(tree.find(ui::query::text("Online"))->help(), "Receiving agent events");
  EXPECT_EQ(symbols(tree), (std::vector<std::string>{"arrow.up.forward.square", "eye", "stethoscope"}));
}

TEST_F(MenuBarViewTest, TerminalFallbackRequestOffersOnlyOpenTerminal) {
  addRequest("npm test", true);
  const auto tree = lay();
  EXPECT_TRUE(shows(tree, "Open Terminal"));
  EXPECT_FALSE(shows(tree, "Allow"));
  EXPECT_FALSE(shows(tree, "Deny"));
}

TEST_F(MenuBarViewTest, CardButtonsAnswerTheirOwnRequest) {
  addRequest("first");
  addRequest("second");
  const auto tree = lay();
  const auto denies = tree.findAll(ui::query::text("Deny"));
  ASSERT_EQ(denies.size(), 2u);
  EXPECT_TRUE(denies[1]->tap());
  const std::vector<std::string> deny{"deny"};
  EXPECT_EQ((transports[0]->sent == deny) + (transports[1]->sent == deny), 1);
  EXPECT_EQ(transports[0]->sent.size() + transports[1]->sent.size(), 1u);
  EXPECT_FALSE(origin);
}

TEST_F(MenuBarViewTest, ReadRowsAreDimmedAndOpenOnClick) {
  const auto read = addHistory("read", true);
  addHistory("unread");
  const auto tree = lay();
  EXPECT_EQ(tree.find(ui::query::text("read"))->opacity(), 0.8);
  EXPECT_EQ(tree.find(ui::query::text("unread"))->opacity(), 1.0);
  EXPECT_TRUE(tree.find(ui::query::accessibilityLabel("Open notification read"))->tap());
  EXPECT_EQ(calls, std::vector<std::string>{"dashboard notification"});
}

TEST_F(MenuBarViewTest, HeaderStatusMascotAndUpdateFollowTheirOwners) {
  ingestion = {false, "No events for 10 minutes"};
  overlayOn = false;
  updateVersion = "2.4.0";
  const auto tree = lay();
  const auto all = texts(tree);
  EXPECT_TRUE(shows(tree, "Offline"));
  const auto symbolNames = symbols(tree);
  EXPECT_NE(std::find(symbolNames.begin(), symbolNames.end(), "eye.slash"), symbolNames.end());
  EXPECT_EQ(tree.find(ui::query::text("Show"))->foregroundColor(), BrandPalette::orangePrimary);
  const auto update = std::find(all.begin(), all.end(), "Update to 2.4.0");
  ASSERT_NE(update, all.end());
  EXPECT_EQ(*(update + 1), "Quit");
}

TEST_F(MenuBarViewTest, RunningAgentsFocusTheirSessionFromTheMenuBar) {
  sessionSummaries = {{"s1", std::string("tovix"), 3}, {"s2", std::nullopt, 0}};
  const auto tree = lay();
  EXPECT_TRUE(shows(tree, "Running agents"));
  const auto* unknown = tree.find(ui::query::accessibilityLabel("Focus session Unknown"));
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(shows(tree, "Unknown"));
  EXPECT_TRUE(unknown->tap());
  EXPECT_EQ(calls, std::vector<std::string>{"focus s2 menu_bar"});
}

TEST_F(MenuBarViewTest, ShellButtonsReachTheProgram) {
  updateVersion = "2.4.0";
  const auto tree = lay();
  const auto clickText = [&](const std::string& text) { EXPECT_TRUE(tree.find(ui::query::text(text))->tap()) << text; };
  EXPECT_TRUE(tree.find(ui::query::accessibilityLabel("Open Tovix"))->tap());
  for (const auto* text : {"Open Tovix", "Diagnose Connection...", "Update to 2.4.0", "Hide", "Quit"}) clickText(text);
  EXPECT_EQ(calls, (std::vector<std::string>{"dashboard menu_bar", "dashboard menu_bar", "doctor", "update menu_bar",
                                             "toggle mascot", "quit"}));
}

}  // namespace
}  // namespace tovix::app
