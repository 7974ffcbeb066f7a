#include "apps/reminders/prompt/reminder_prompt_native_surface.h"

#include <gtest/gtest.h>

#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::apps {
namespace {

using Props = agents::AnyCodable::Map;

class ReminderPromptNativeSurfaceTest : public ::testing::Test {
 protected:
  ReminderPromptNativeSurfaceTest() { ReminderPromptNativeSurface::registerIn(registry, clock); }

  std::unique_ptr<TovixNativeSurfaceInstance> make(const Props& props) {
    const auto* factory = registry.factory("tovix.reminder-prompt");
    if (!factory) return nullptr;
    const TovixNativeSurfaceContext context{
        .appId = "water",
        .surfaceId = "prompt",
        .sendAction = [this](const std::string& action, std::optional<agents::AnyCodable> payload) {
          sent.push_back(action + (payload ? " with payload" : ""));
        }};
    return (*factory)(context, props);
  }
  ui::LayoutTree lay(const TovixNativeSurfaceInstance& surface) {
    return ui::layout(surface.view(), {280, 170}, measurer);
  }

  platform::ManualClock clock{1000};
  TovixNativeSurfaceRegistry registry;
  ui::testing::FixedTextMeasurer measurer;
  std::vector<std::string> sent;
};

TEST_F(ReminderPromptNativeSurfaceTest, RegistersTheCardWhoseButtonsSendActionsWithoutPayload) {
  EXPECT_EQ(registry.viewIds(), std::set<std::string>{"tovix.reminder-prompt"});
  const auto surface = make({{"title", "Drink water"}, {"primaryLabel", "I drank it"}, {"primaryAction", "drank"}});
  ASSERT_TRUE(surface);
  EXPECT_TRUE(lay(*surface).find(ui::query::text("Drink water")));
  lay(*surface).find(ui::query::button("I drank it"))->tap();
  EXPECT_EQ(sent, std::vector<std::string>{"drank"});
  EXPECT_FALSE(surface->redrawsEverySecond());

  surface->update(Props{{"title", "Stretch"}, {"countdownSeconds", 30.0}});
  EXPECT_TRUE(lay(*surface).find(ui::query::text("Stretch")));
  EXPECT_TRUE(surface->redrawsEverySecond());
}

TEST_F(ReminderPromptNativeSurfaceTest, CountdownRunsFromCreationAcrossUpdates) {
  const auto surface = make({{"title", "Stretch"}, {"countdownSeconds", 30.0}});
  const auto fill = [&] { return lay(*surface).find(ui::query::id("countdown-fill"))->frame().width; };
  const double full = fill();
  clock.advance(15);
  surface->update(Props{{"title", "Still stretching"}, {"countdownSeconds", 30.0}});
  EXPECT_NEAR(fill(), full / 2, 1);
}

}  // namespace
}  // namespace tovix::apps
