#include "dashboard/shell/account_switch_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/layout_tree.h"
#include "ui/query.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/view_states.h"

namespace tovix::dashboard {
namespace {

class AccountSwitchCardTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(std::string current, std::string browser) {
    const AccountSwitchCard card{std::move(current), std::move(browser), [this] { calls.push_back("keep"); },
                                 [this] { calls.push_back("switch"); }};
    return ui::layout(card.view(), {700, 600}, measurer, {}, &states);
  }

  std::vector<std::string> calls;
  ui::testing::FixedTextMeasurer measurer;
  ui::ViewStates states;
};

TEST_F(AccountSwitchCardTest, EachButtonRunsItsOwnAction) {
  const auto tree = lay("ada@example.test", "bea@example.test");
  ASSERT_TRUE(tree.find(ui::query::button("Keep current"))->tap());
  EXPECT_EQ(calls, (std::vector<std::string>{"keep"}));
  ASSERT_TRUE(tree.find(ui::query::button("Switch account"))->tap());
  EXPECT_EQ(calls, (std::vector<std::string>{"keep", "switch"}));
}

TEST_F(AccountSwitchCardTest, NamesTheDesktopsAccountAboveTheBrowsers) {
  const auto tree = lay("user-7", "bea@example.test");
  EXPECT_TRUE(tree.find(ui::query::accessibilityLabel("Switch Tovix account?")));
  EXPECT_TRUE(tree.find(ui::query::text("Switch Tovix account?")));
  const auto* currentLabel = tree.find(ui::query::text("Current desktop account"));
  const auto* current = tree.find(ui::query::text("user-7"));
  const auto* browserLabel = tree.find(ui::query::text("Browser account"));
  const auto* browser = tree.find(ui::query::text("bea@example.test"));
  ASSERT_TRUE(currentLabel && current && browserLabel && browser);
  EXPECT_LT(currentLabel->frame().y, current->frame().y);
  EXPECT_LT(current->frame().y, browserLabel->frame().y);
  EXPECT_LT(browserLabel->frame().y, browser->frame().y);
  EXPECT_TRUE(calls.empty()) << "showing the card answers nothing";
}

TEST_F(AccountSwitchCardTest, AVeryLongAccountIsShortenedInTheMiddleOnOneLine) {
  const std::string longAccount = std::string(120, 'a') + "@" + std::string(60, 'b') + ".example.test";
  const auto keepButtonFrame = [](const ui::LayoutTree& tree) {
    return tree.find(ui::query::button("Keep current"))->frame();
  };
  const auto usual = keepButtonFrame(lay("ada@example.test", "bea@example.test"));
  const auto tree = lay("ada@example.test", longAccount);

  EXPECT_EQ(keepButtonFrame(tree), usual) << "the rows keep their height and the card its size";
  const auto* shown = tree.find(ui::query::text(longAccount));
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->lines().size(), 1u);
  const auto& line = shown->lines().front().text;
  EXPECT_EQ(line.front(), 'a');
  EXPECT_EQ(line.substr(line.size() - 4), "test");
  EXPECT_LT(line.size(), longAccount.size());
}

}  // namespace
}  // namespace tovix::dashboard
