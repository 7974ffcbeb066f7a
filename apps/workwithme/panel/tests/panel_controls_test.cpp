#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "apps/workwithme/panel/activity_chip_grid.h"
#include "apps/workwithme/panel/custom_step_row.h"
#include "apps/workwithme/panel/panel_activity_names.h"
#include "apps/workwithme/panel/panel_primary_button.h"
#include "apps/workwithme/panel/panel_quiet_button.h"
#include "apps/workwithme/panel/panel_stepper.h"
#include "apps/workwithme/panel/tests/panel_probe.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/ceremony_palette.h"
#include "ui/query.h"

namespace tovix::apps::panel {
namespace {

using dashboard::BrandPalette;
using dashboard::CeremonyPalette;
using testing::PanelProbe;
using A = WorkActivity;

// The chips that draw a no-pose dot: a 5-point circle beside their text.
std::vector<std::string> chipsWithDots(const ui::LayoutTree& tree) {
  std::vector<std::string> chips;
  for (const ui::LayoutNode* chip : tree.findAll(ui::query::role(ui::Role::button))) {
    for (const ui::LayoutNode* shape : chip->findAll(ui::query::role(ui::Role::shape))) {
      if (std::get<ui::Shape>(shape->node().content).kind == ui::ShapeKind::circle) chips.push_back(chip->text());
    }
  }
  return chips;
}

TEST(ActivityChipGridTest, DotsOnlyWhereTheMascotExplicitlyLacksThePose) {
  struct Case {
    std::map<A, bool> ready;
    std::vector<std::string> dotted;
  };
  const std::vector<Case> cases = {
      {{}, {}},
      {{{A::study, false}}, {"Study"}},
      {{{A::study, true}, {A::tidy, false}, {A::other, false}}, {"Tidy up", "Other"}},
      {{{A::write, true}}, {}},
  };
  PanelProbe probe;
  for (const Case& c : cases) {
    const ActivityChipGrid grid{
        {kPanelActivityChoices.begin(), kPanelActivityChoices.end()}, A::code, c.ready, [](A) {}};
    EXPECT_EQ(chipsWithDots(probe.lay(grid.view())), c.dotted);
  }
}

TEST(ActivityChipGridTest, ShowsSevenChipsThreeToARowAndReportsTheTappedOne) {
  std::vector<A> picked;
  const ActivityChipGrid grid{
      {kPanelActivityChoices.begin(), kPanelActivityChoices.end()}, A::code, {}, [&](A a) { picked.push_back(a); }};
  PanelProbe probe;
  const ui::LayoutTree tree = probe.lay(grid.view());
  std::vector<std::string> texts;
  for (const ui::LayoutNode* chip : tree.findAll(ui::query::role(ui::Role::button))) texts.push_back(chip->text());
  EXPECT_EQ(texts, (std::vector<std::string>{"Write", "Code", "Read", "Study", "Tidy up", "Exercise", "Other"}));

  const ui::Rect write = tree.find(ui::query::button("Write"))->frame();
  const ui::Rect study = tree.find(ui::query::button("Study"))->frame();
  const ui::Rect other = tree.find(ui::query::button("Other"))->frame();
  EXPECT_DOUBLE_EQ(study.x, write.x);
  EXPECT_GT(study.y, write.y);
  EXPECT_DOUBLE_EQ(other.width, write.width) << "the last row keeps the columns' width";

  EXPECT_EQ(tree.find(ui::query::button("Code"))->find(ui::query::text("Code"))->foregroundColor(),
            CeremonyPalette::textPrimary);
  EXPECT_EQ(tree.find(ui::query::button("Read"))->find(ui::query::text("Read"))->foregroundColor(),
            CeremonyPalette::textMuted);
  ASSERT_TRUE(tree.find(ui::query::button("Tidy up"))->tap());
  EXPECT_EQ(picked, std::vector<A>{A::tidy});
}

TEST(CustomStepRowTest, ReplacementStepsFollowTheKindSwitchAndBounds) {
  const WorkStep work40 = WorkStep::work(A::code, 40);
  const WorkStep rest12 = WorkStep::rest(12);
  const WorkStep labelled = WorkStep::work(A::other, 20, "inbox");
  const auto row = [](WorkStep step) { return CustomStepRow{step, true, {}, {}}; };

  EXPECT_EQ(row(work40).choosingRest(), WorkStep::rest(5));
  EXPECT_EQ(row(rest12).choosingRest(), WorkStep::rest(12));
  EXPECT_EQ(row(rest12).choosing(A::read), WorkStep::work(A::read, 25));
  EXPECT_EQ(row(work40).choosing(A::write), WorkStep::work(A::write, 40));
  EXPECT_EQ(row(labelled).choosing(A::other), WorkStep::work(A::other, 20)) << "the label drops";

  EXPECT_EQ(row(work40).withMinutes(500), WorkStep::work(A::code, 180));
  EXPECT_EQ(row(rest12).withMinutes(61), WorkStep::rest(60));
  EXPECT_EQ(row(rest12).withMinutes(-3), WorkStep::rest(1));
  EXPECT_EQ(row(WorkStep{WorkStep::Kind::work, std::nullopt, 10, std::nullopt}).withMinutes(15),
            WorkStep::work(A::other, 15));
  EXPECT_EQ(row(labelled).withMinutes(25), WorkStep::work(A::other, 25));
}

TEST(CustomStepRowTest, LabelsRestAndActivitiesAndNeverOffersEdit) {
  EXPECT_EQ(stepRowLabel(WorkStep{WorkStep::Kind::rest, A::code, 5, std::nullopt}), "Rest");
  EXPECT_EQ(stepRowLabel(WorkStep::work(A::edit, 8)), "Edit");
  EXPECT_EQ(stepRowLabel(WorkStep{WorkStep::Kind::work, std::nullopt, 8, std::nullopt}), "Your own");
  EXPECT_EQ(stepRowLabel(WorkStep::work(A::tidy, 8)), "Tidy up");

  std::vector<WorkStep> changes;
  const CustomStepRow row{WorkStep::work(A::edit, 30), true, [&](WorkStep s) { changes.push_back(s); }, [] {}};
  PanelProbe probe;
  ASSERT_TRUE(probe.tap(row.view(), "Edit"));
  const ui::LayoutTree open = probe.lay(row.view());
  std::vector<std::string> items;
  for (const ui::LayoutNode* b : open.findAll(ui::query::role(ui::Role::button))) {
    if (!b->text().empty()) items.push_back(b->text());
  }
  EXPECT_EQ(items, (std::vector<std::string>{"Edit", "Write", "Code", "Read", "Study", "Tidy up", "Exercise",
                                             "Your own", "Rest"}))
      << "the menu button, then its seven activities and Rest";
  EXPECT_TRUE(open.find(ui::query::text("30 min")));
  ASSERT_TRUE(open.find(ui::query::button("Rest"))->tap());
  EXPECT_EQ(changes, std::vector<WorkStep>{WorkStep::rest(5)});
  EXPECT_FALSE(probe.lay(row.view()).find(ui::query::button("Rest"))) << "picking closes the menu";
}

TEST(CustomStepRowTest, StepperMovesByKindAndRemoveHidesWhenNotAllowed) {
  struct Case {
    WorkStep step;
    const char* button;
    WorkStep expected;
  };
  const std::vector<Case> cases = {
      {WorkStep::work(A::code, 5), "Decrement", WorkStep::work(A::code, 1)},
      {WorkStep::work(A::code, 1), "Increment", WorkStep::work(A::code, 6)},
      {WorkStep::work(A::code, 178), "Increment", WorkStep::work(A::code, 180)},
      {WorkStep::rest(59), "Increment", WorkStep::rest(60)},
      {WorkStep::rest(5), "Decrement", WorkStep::rest(4)},
  };
  PanelProbe probe;
  for (const Case& c : cases) {
    std::vector<WorkStep> changes;
    const CustomStepRow row{c.step, true, [&](WorkStep s) { changes.push_back(s); }, [] {}};
    ASSERT_TRUE(probe.tap(row.view(), c.button)) << c.button;
    EXPECT_EQ(changes, std::vector<WorkStep>{c.expected}) << c.button << " from " << c.step.minutes;
  }
  const ui::LayoutTree atTop = probe.lay(CustomStepRow{WorkStep::rest(60), true, [](WorkStep) {}, [] {}}.view());
  EXPECT_TRUE(atTop.find(ui::query::button("Increment"))->disabled());

  int removed = 0;
  const CustomStepRow last{WorkStep::rest(5), false, [](WorkStep) {}, [&] { ++removed; }};
  const ui::LayoutTree tree = probe.lay(last.view());
  const ui::LayoutNode* remove = tree.find(ui::query::button("Remove step"));
  ASSERT_NE(remove, nullptr) << "it keeps its place";
  EXPECT_EQ(remove->opacity(), 0);
  EXPECT_FALSE(remove->tap());
  EXPECT_TRUE(
      probe.tap(CustomStepRow{WorkStep::rest(5), true, [](WorkStep) {}, [&] { ++removed; }}.view(), "Remove step"));
  EXPECT_EQ(removed, 1);
}

TEST(PanelButtonsTest, RunTheirActionAndLightUpWhileHovered) {
  int runs = 0;
  PanelProbe probe;
  struct Case {
    ui::View view;
    bool primary;
  };
  const std::vector<Case> cases = {{PanelPrimaryButton{"Start", [&] { ++runs; }}.view(), true},
                                   {PanelQuietButton{"Start", [&] { ++runs; }}.view(), false}};
  for (const Case& c : cases) {
    const auto colour = [&](const ui::LayoutTree& tree) {
      if (c.primary) return tree.find(ui::query::role(ui::Role::shape))->foregroundColor();
      return tree.find(ui::query::text("Start"))->foregroundColor();
    };
    const ui::LayoutTree before = probe.lay(c.view);
    EXPECT_EQ(colour(before), c.primary ? BrandPalette::orangePrimary : CeremonyPalette::textMuted);
    before.find(ui::query::button("Start"))->hover(true);
    const ui::LayoutTree hovered = probe.lay(c.view);
    EXPECT_EQ(colour(hovered), c.primary ? BrandPalette::orangeHover : CeremonyPalette::textPrimary);
    hovered.find(ui::query::button("Start"))->hover(false);
    EXPECT_EQ(colour(probe.lay(c.view)), colour(before));
    ASSERT_TRUE(probe.tap(c.view, "Start"));
  }
  EXPECT_EQ(runs, 2);
}

TEST(PanelStepperTest, StaysInsideItsBounds) {
  const PanelStepper repeat{"2x", 2, 1, 6, 1, {}};
  EXPECT_EQ(repeat.incremented(), 3);
  EXPECT_EQ(repeat.decremented(), 1);
  EXPECT_EQ((PanelStepper{"6x", 6, 1, 6, 1, {}}.incremented()), 6);
  EXPECT_EQ((PanelStepper{"5 min", 5, 1, 180, 5, {}}.decremented()), 1);
}

}  // namespace
}  // namespace tovix::apps::panel
