#include "apps/workwithme/panel/work_with_me_panel_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/workwithme/panel/tests/panel_probe.h"
#include "apps/workwithme/panel/work_with_me_panel_clock.h"
#include "apps/workwithme/work_flow_json.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/ceremony_palette.h"
#include "platform/clock.h"
#include "ui/key_event.h"
#include "ui/text_field.h"

namespace tovix::apps::panel {
namespace {

using A = WorkActivity;
using Phase = WorkWithMePanelState::Phase;
using testing::PanelProbe;

struct Sent {
  std::string action;
  std::optional<nlohmann::json> payload;
  bool operator==(const Sent&) const = default;
};

constexpr int kReturn = 36;

class WorkWithMePanelViewTest : public ::testing::Test {
 protected:
  WorkWithMePanelView panel(std::optional<WorkWithMePanelState> state) {
    return {std::move(state), [this](const std::string& action, std::optional<agents::AnyCodable> payload) {
              sent.push_back({action, payload ? std::optional(payload->toJson()) : std::nullopt});
            }};
  }
  ui::LayoutTree lay(const WorkWithMePanelView& view) {
    ui::Environment environment;
    environment.set(workWithMePanelClock, static_cast<const platform::Clock*>(&clock));
    return probe.lay(view.view(), environment);
  }
  bool tap(const WorkWithMePanelView& view, const std::string& label) {
    const ui::LayoutTree tree = lay(view);
    const ui::LayoutNode* button = tree.find(ui::query::button(label));
    return button && button->tap();
  }
  // Taps a plan chip, whose label holds its title and detail.
  bool tapPlan(const WorkWithMePanelView& view, const std::string& title) {
    const ui::LayoutTree tree = lay(view);
    const ui::LayoutNode* chip = tree.find(ui::query::id(title));
    return chip && chip->tap();
  }
  static bool hasText(const ui::LayoutTree& tree, const std::string& text) {
    return tree.find(ui::query::text(text)) != nullptr;
  }
  static bool hasNameField(const ui::LayoutTree& tree) {
    for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::layout))) {
      if (ui::textFieldOf(*n)) return true;
    }
    return false;
  }
  static Sent startWith(const WorkFlow& flow) { return {"start", nlohmann::json(flow)}; }

  static WorkWithMePanelState state(Phase phase) {
    WorkWithMePanelState s;
    s.phase = phase;
    s.mascotName = "Biscuit";
    return s;
  }
  WorkWithMePanelState running(double minutesIn, std::optional<double> pausedMinutes,
                               WorkWithMePanelState::Tone tone = WorkWithMePanelState::Tone::work) {
    WorkWithMePanelState s = state(Phase::running);
    const platform::Date start = clock.now() - minutesIn * 60;
    s.running =
        WorkWithMePanelState::Running{"Biscuit is coding with you",
                                      "Step 1 of 8 - round 1 of 4",
                                      "Next: rest 5 min",
                                      start,
                                      start + 25 * 60,
                                      tone,
                                      pausedMinutes ? std::optional(start + *pausedMinutes * 60) : std::nullopt};
    return s;
  }

  platform::ManualClock clock{800'000'000};
  PanelProbe probe;
  std::vector<Sent> sent;
};

TEST_F(WorkWithMePanelViewTest, WithoutAStateSetsUpTheDefaultFlowForYourMascot) {
  const WorkWithMePanelView view = panel(std::nullopt);
  const ui::LayoutTree tree = lay(view);
  EXPECT_TRUE(hasText(tree, "Work with your mascot"));
  EXPECT_TRUE(hasText(tree, "What are you doing?")) << "the classic plan";
  EXPECT_EQ(tree.find(ui::query::text("Code"))->foregroundColor(), dashboard::CeremonyPalette::textPrimary);
  EXPECT_EQ(tree.find(ui::query::text("Write"))->foregroundColor(), dashboard::CeremonyPalette::textMuted);
  EXPECT_FALSE(hasNameField(tree));
  EXPECT_EQ(tree.findAll(ui::query::role(ui::Role::text)).size(), 17u)
      << "title, captions, three plan chips of two texts, seven chips and Start: no hint";
  EXPECT_DOUBLE_EQ(tree.root().frame().width, WorkWithMePanelView::kWidth);
  ASSERT_TRUE(tap(view, "Start"));
  EXPECT_EQ(sent, std::vector<Sent>{startWith(*WorkFlow::defaultFlow().clamped())});
}

TEST_F(WorkWithMePanelViewTest, ReturnAndTheButtonsSendTheirActionsOnEveryPage) {
  struct Case {
    WorkWithMePanelState state;
    std::vector<std::string> taps;
    std::vector<std::string> actions;  // of the taps, then of Return
  };
  const std::vector<Case> cases = {
      {state(Phase::setup), {"Close"}, {"close", "start"}},
      {running(5, std::nullopt), {"Close", "Stop"}, {"close", "stop"}},
      {state(Phase::finished), {"Close", "Again"}, {"close", "close", "again", "again"}},
  };
  for (const Case& c : cases) {
    sent.clear();
    const WorkWithMePanelView view = panel(c.state);
    for (const std::string& label : c.taps) {
      const ui::LayoutTree tree = lay(view);
      for (const ui::LayoutNode* button : tree.findAll(ui::query::button(label))) ASSERT_TRUE(button->tap());
    }
    ui::dispatchKeyDown(lay(view).root(), ui::KeyEvent{kReturn});
    std::vector<std::string> actions;
    for (const Sent& s : sent) {
      actions.push_back(s.action);
      if (s.action != "start") EXPECT_EQ(s.payload, std::nullopt) << s.action;
    }
    EXPECT_EQ(actions, c.actions);
  }
}

TEST_F(WorkWithMePanelViewTest, PoseDotsAndTheHintFollowReadiness) {
  WorkWithMePanelState s = state(Phase::setup);
  s.activities = {{A::study, "Study", false}, {A::write, "Write", true}, {A::study, "Study", true}};
  const WorkWithMePanelView view = panel(s);
  const std::string hint = "Biscuit has no study pose yet, so Biscuit will use a focus pose.";
  EXPECT_FALSE(hasText(lay(view), hint));
  ASSERT_TRUE(tap(view, "Study"));
  EXPECT_TRUE(hasText(lay(view), hint)) << "the first entry of an activity wins";
  ASSERT_TRUE(tap(view, "Write"));
  EXPECT_FALSE(hasText(lay(view), hint));
  ASSERT_TRUE(tap(view, "Read"));
  EXPECT_FALSE(hasText(lay(view), "Biscuit has no read pose yet, so Biscuit will use a focus pose."))
      << "an activity missing from the list shows no hint";
}

TEST_F(WorkWithMePanelViewTest, TheNameFieldShowsForOtherAndTheChoicesSurviveNewStates) {
  WorkWithMePanelState s = state(Phase::setup);
  const WorkWithMePanelView view = panel(s);
  EXPECT_FALSE(hasNameField(lay(view)));
  ASSERT_TRUE(tap(view, "Other"));
  EXPECT_TRUE(hasNameField(lay(view)));

  ASSERT_TRUE(tapPlan(view, "Custom"));
  EXPECT_TRUE(hasText(lay(view), "Total 1 h")) << "two default steps, twice";
  EXPECT_FALSE(hasNameField(lay(view)));
  ASSERT_TRUE(tap(view, "Add step"));

  s.lastFlow = WorkFlow::writing();
  const WorkWithMePanelView refreshed = panel(s);
  const ui::LayoutTree tree = lay(refreshed);
  EXPECT_EQ(tree.findAll(ui::query::button("Remove step")).size(), 3u) << "seeded once; edits kept";
  ASSERT_TRUE(tapPlan(refreshed, "Classic"));
  EXPECT_TRUE(hasNameField(lay(refreshed))) << "the classic choice of other is kept too";
}

TEST_F(WorkWithMePanelViewTest, CustomStepsThatAllRestStartNothing) {
  WorkWithMePanelState s = state(Phase::setup);
  s.lastFlow = WorkFlow{WorkPlan::custom, A::write, std::nullopt, {WorkStep::rest(5), WorkStep::rest(5)}, 1};
  const WorkWithMePanelView view = panel(s);
  EXPECT_TRUE(hasText(lay(view), "Total 0 min"));
  ASSERT_TRUE(tap(view, "Start"));
  EXPECT_TRUE(sent.empty());

  ASSERT_TRUE(tap(view, "Remove step"));
  const ui::LayoutTree one = lay(view);
  EXPECT_EQ(one.find(ui::query::button("Remove step"))->opacity(), 0) << "the last step stays";
}

TEST_F(WorkWithMePanelViewTest, RunningPageCountsDownOnTheClockAndFreezesWhilePaused) {
  const WorkWithMePanelView live = panel(running(10, std::nullopt));
  EXPECT_TRUE(live.isCountingDown());
  EXPECT_TRUE(hasText(lay(live), "15:00"));
  EXPECT_NE(lay(live).find(ui::query::accessibilityValue("40%")), nullptr);
  clock.advance(61);
  EXPECT_TRUE(hasText(lay(live), "13:59"));
  EXPECT_TRUE(hasText(lay(live), "Biscuit is coding with you"));
  EXPECT_TRUE(hasText(lay(live), "Next: rest 5 min"));

  const WorkWithMePanelView paused = panel(running(12, 10, WorkWithMePanelState::Tone::rest));
  EXPECT_FALSE(paused.isCountingDown());
  clock.advance(600);
  const ui::LayoutTree tree = lay(paused);
  EXPECT_TRUE(hasText(tree, "15:00"));
  const ui::LayoutNode* bar = tree.find(ui::query::accessibilityValue("40%"));
  ASSERT_NE(bar, nullptr);
  std::vector<ui::Color> capsules;
  for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::shape))) {
    if (std::get<ui::Shape>(n->node().content).kind == ui::ShapeKind::capsule)
      capsules.push_back(*n->foregroundColor());
  }
  ASSERT_EQ(capsules.size(), 2u);
  EXPECT_EQ(capsules[1], dashboard::BrandPalette::tovixPink) << "the filled part, over the track";
}

TEST_F(WorkWithMePanelViewTest, RunningWithoutAUsableStepIsTheHeaderAlone) {
  WorkWithMePanelState s = running(0, std::nullopt);
  s.running->endsAt = s.running->startsAt;
  for (const WorkWithMePanelState& candidate : {s, state(Phase::running)}) {
    const WorkWithMePanelView view = panel(candidate);
    const ui::LayoutTree tree = lay(view);
    EXPECT_TRUE(hasText(tree, "Work with Biscuit"));
    EXPECT_FALSE(tree.find(ui::query::button("Stop")));
    EXPECT_FALSE(view.isCountingDown());
  }
}

TEST_F(WorkWithMePanelViewTest, FinishedPageTitlesTheSummaryOrDone) {
  WorkWithMePanelState s = state(Phase::finished);
  EXPECT_TRUE(hasText(lay(panel(s)), "Done."));
  s.summary = "Done. 1 h 40 min with Biscuit.";
  EXPECT_TRUE(hasText(lay(panel(s)), "Done. 1 h 40 min with Biscuit."));
}

}  // namespace
}  // namespace tovix::apps::panel
