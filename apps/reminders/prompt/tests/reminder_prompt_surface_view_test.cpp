#include "apps/reminders/prompt/reminder_prompt_surface_view.h"

#include <gtest/gtest.h>

#include "dashboard/kit/ceremony_palette.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::apps {
namespace {

using Props = agents::AnyCodable::Map;

class ReminderPromptSurfaceViewTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(Props props, platform::Date now = 1000) {
    const ReminderPromptSurfaceView view{std::move(props),
                                         [this](const std::string& action) { sent.push_back(action); }, 1000};
    return ui::layout(
        view.view(now).frame(ui::FixedFrame{.width = 280, .height = 170, .alignment = ui::Alignment::top()}),
        {280, 170}, measurer);
  }

  // The card's panel, drawn behind everything else.
  static ui::Rect cardFrame(const ui::LayoutTree& tree) {
    return tree.findAll(ui::query::role(ui::Role::shape)).front()->frame();
  }

  ui::testing::FixedTextMeasurer measurer;
  std::vector<std::string> sent;
};

TEST_F(ReminderPromptSurfaceViewTest, EmptyPropsShowOneDoneButtonThatConfirms) {
  const auto tree = lay({});
  EXPECT_TRUE(tree.find(ui::query::text("")));
  ASSERT_EQ(tree.findAll(ui::query::role(ui::Role::button)).size(), 1u);
  const auto* done = tree.find(ui::query::button("Done"));
  ASSERT_TRUE(done);
  done->tap();
  done->tap();
  EXPECT_EQ(sent, (std::vector<std::string>{"confirm", "confirm"}));
  EXPECT_FALSE(tree.find(ui::query::id("countdown")));
  EXPECT_EQ(cardFrame(tree).width, 280);
}

TEST_F(ReminderPromptSurfaceViewTest, ButtonsFollowTheLayout) {
  const Props prompt{{"title", "Time to drink some water"},
                     {"body", "Take a sip."},
                     {"primaryLabel", "I drank it"},
                     {"primaryAction", "drank"},
                     {"secondaryLabel", "Snooze"},
                     {"secondaryAction", "snooze"}};
  const auto stacked = lay(prompt);
  ASSERT_TRUE(stacked.find(ui::query::button("Snooze")));
  stacked.find(ui::query::button("Snooze"))->tap();
  stacked.find(ui::query::button("I drank it"))->tap();
  EXPECT_EQ(sent, (std::vector<std::string>{"snooze", "drank"}));
  const auto title = stacked.find(ui::query::text("Time to drink some water"))->frame();
  const auto primary = stacked.find(ui::query::button("I drank it"))->frame();
  EXPECT_GT(primary.y, title.y) << "the buttons sit under the text";

  Props trailing = prompt;
  trailing["layout"] = "actionsTrailing";
  const auto side = lay(trailing);
  EXPECT_FALSE(side.find(ui::query::button("Snooze")));
  const auto sideTitle = side.find(ui::query::text("Time to drink some water"))->frame();
  const auto sidePrimary = side.find(ui::query::button("I drank it"))->frame();
  EXPECT_GE(sidePrimary.x, sideTitle.x + sideTitle.width) << "the button sits right of the text";

  Props halfSecondary = prompt;
  halfSecondary.erase("secondaryAction");
  EXPECT_FALSE(lay(halfSecondary).find(ui::query::button("Snooze")));
}

TEST_F(ReminderPromptSurfaceViewTest, TheCountdownBarEmptiesOverItsSeconds) {
  struct Case {
    double now;
    double fillWidth;
  };
  for (const auto& c : {Case{1000, 280}, Case{1015, 140}, Case{1030, 0}, Case{1100, 0}}) {
    const auto tree = lay({{"title", "Stretch"}, {"countdownSeconds", 30}}, c.now);
    const auto* bar = tree.find(ui::query::id("countdown"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame().height, 2);
    EXPECT_EQ(bar->frame().width, 280);
    const auto card = cardFrame(tree);
    EXPECT_EQ(bar->frame().y + bar->frame().height, card.y + card.height) << "along the bottom edge";
    EXPECT_DOUBLE_EQ(tree.find(ui::query::id("countdown-fill"))->frame().width, c.fillWidth) << c.now;
  }
}

}  // namespace
}  // namespace tovix::apps
