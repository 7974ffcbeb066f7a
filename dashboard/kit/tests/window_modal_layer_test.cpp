#include "dashboard/kit/window_modal_layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_confirmation.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_modal.h"
#include "dashboard/kit/window_stepper.h"
#include "dashboard/kit/window_typing_escape.h"
#include "platform/manual_loop.h"
#include "ui/key_event.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;
using testing::modifierOf;
using D = WindowModalDismissal;

const ui::KeyEvent escape{53, 0};

// A page with a card and a confirmation declared on it, the confirmation after the card.
class WindowModalLayerTest : public ::testing::Test {
 protected:
  ui::View page() {
    ui::View base =
        ui::Button("Page button", [this] { ++pageTaps; }).frame(ui::FixedFrame{.width = 600, .height = 400});
    base = windowModal(base, "card", ui::Binding<bool>::to(cardShown), cardDismissal, [this] { return cardContent(); });
    base = windowConfirmation(
        base, "confirm", {"Delete the reminder?", std::nullopt, "Delete", "Cancel", WindowConfirmTone::destructive},
        ui::Binding<bool>::to(confirmShown), [this] { ++confirmed; });
    return base;
  }
  ui::View cardContent() {
    std::vector<ui::View> content{ui::Text("Card").frame(ui::FixedFrame{.width = 200, .height = 100})};
    if (stepper) content.push_back(stepper->view());
    // Presented from inside a presented card: never drawn.
    return windowModal(ui::VStack(content), "nested", ui::Binding<bool>::constant(true), D::escape,
                       [] { return ui::Text("Nested"); });
  }
  ui::LayoutTree lay(bool snapshot = false, bool reduceMotion = false) {
    ui::Environment environment;
    environment.set(windowSnapshotMode, snapshot);
    environment.set(ui::accessibilityReduceMotion, reduceMotion);
    return ui::layout(windowModalLayer(page()), {600, 400}, measurer_, environment);
  }
  static std::size_t scrims(const ui::LayoutTree& tree) {
    std::size_t count = 0;
    for (const auto& shape : drawnShapes(tree.root())) count += shape.color == WindowColor::scrim;
    return count;
  }
  void TearDown() override { WindowTypingEscape::isActive = false; }

  bool cardShown = false;
  bool confirmShown = false;
  D cardDismissal = D::backdropOrEscape;
  int pageTaps = 0;
  int confirmed = 0;
  std::optional<WindowStepper> stepper;

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowModalLayerTest, WithNothingPresentedThePageBehavesAsWithoutTheLayer) {
  const ui::LayoutTree tree = lay();
  EXPECT_EQ(scrims(tree), 0u);
  EXPECT_FALSE(ui::dispatchKeyDown(tree.root(), escape));
  EXPECT_TRUE(tree.tap({300, 200}));
  EXPECT_EQ(pageTaps, 1);
}

TEST_F(WindowModalLayerTest, BackdropAndEscapeCloseByTheDismissalRule) {
  struct Case {
    D dismissal;
    bool clickCloses;
    bool escapeCloses;
  };
  for (const Case& c :
       {Case{D::backdropOrEscape, true, true}, Case{D::escape, false, true}, Case{D::never, false, false}}) {
    cardDismissal = c.dismissal;
    cardShown = true;
    const ui::LayoutTree shown = lay();
    EXPECT_EQ(scrims(shown), 1u);
    const ui::Rect card = shown.find(ui::query::text("Card"))->frame();
    EXPECT_EQ(card.x + card.width / 2, 300);  // centred in the window
    EXPECT_TRUE(shown.tap({5, 5}));           // the scrim takes the click either way
    EXPECT_EQ(cardShown, !c.clickCloses);
    cardShown = true;
    EXPECT_EQ(ui::dispatchKeyDown(lay().root(), escape), c.escapeCloses);
    EXPECT_EQ(cardShown, !c.escapeCloses);
  }
  EXPECT_EQ(pageTaps, 0);
}

TEST_F(WindowModalLayerTest, LaterPresenterIsOnTopAndEscapeClosesTopFirst) {
  cardShown = confirmShown = true;
  const ui::LayoutTree both = lay();
  EXPECT_EQ(scrims(both), 2u);
  const auto texts = both.findAll(ui::query::role(ui::Role::text));
  EXPECT_EQ(texts.back()->text(), "Delete");  // the confirmation is drawn last
  EXPECT_EQ(both.find(ui::query::text("Nested")), nullptr);

  EXPECT_TRUE(ui::dispatchKeyDown(both.root(), escape));
  EXPECT_FALSE(confirmShown);
  EXPECT_TRUE(cardShown);
  EXPECT_TRUE(ui::dispatchKeyDown(lay().root(), escape));
  EXPECT_FALSE(cardShown);
  EXPECT_EQ(confirmed, 0);
}

TEST_F(WindowModalLayerTest, NeverOnTopBlocksEscapeForEverythingBelow) {
  cardShown = confirmShown = true;
  ui::View base =
      windowModal(page(), "sticky", ui::Binding<bool>::constant(true), D::never, [] { return ui::Text("Sticky"); });
  ui::testing::FixedTextMeasurer measurer;
  const ui::LayoutTree tree = ui::layout(windowModalLayer(base), {600, 400}, measurer);
  EXPECT_FALSE(ui::dispatchKeyDown(tree.root(), escape));
  EXPECT_TRUE(tree.tap({5, 5}));
  EXPECT_TRUE(cardShown && confirmShown);
}

TEST_F(WindowModalLayerTest, SnapshotModeClosesNothingOnEscape) {
  cardShown = true;
  EXPECT_FALSE(ui::dispatchKeyDown(lay(true).root(), escape));
  EXPECT_TRUE(cardShown);
}

TEST_F(WindowModalLayerTest, EscapeFirstCancelsTypingInTheCardThenClosesIt) {
  platform::ManualLoop loop;
  int value = 20;
  stepper = WindowStepper{
      .value = ui::Binding<int>::to(value), .range = {0, 59}, .state = std::make_shared<WindowStepperState>(loop)};
  cardShown = true;
  stepper->setFocused(true);
  stepper->setFieldText("45");
  EXPECT_TRUE(ui::dispatchKeyDown(lay().root(), escape));
  EXPECT_EQ(value, 20);
  EXPECT_TRUE(cardShown);
  EXPECT_TRUE(ui::dispatchKeyDown(lay().root(), escape));
  EXPECT_FALSE(cardShown);
}

TEST_F(WindowModalLayerTest, ChangesAnimateOnTheModalCurveUnlessMotionIsReduced) {
  cardShown = true;
  for (bool reduce : {false, true}) {
    const ui::LayoutTree tree = lay(false, reduce);
    const ui::modifier::Animated* animated = nullptr;
    for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::modifier))) {
      if (const auto* a = modifierOf<ui::modifier::Animated>(*n)) animated = a;
    }
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(animated->value, "card\n");
    if (reduce) {
      EXPECT_EQ(animated->animation, std::nullopt);
    } else {
      EXPECT_EQ(animated->animation, ui::Animation::timingCurve({0.65, 0.05}, {0.36, 1}, 0.2));
    }
  }
}

TEST_F(WindowModalLayerTest, NestedLayersDrawEachModalOnce) {
  cardShown = true;
  ui::testing::FixedTextMeasurer measurer;
  const ui::LayoutTree tree = ui::layout(windowModalLayer(windowModalLayer(page())), {600, 400}, measurer);
  EXPECT_EQ(scrims(tree), 1u);
  EXPECT_EQ(tree.findAll(ui::query::text("Card")).size(), 1u);
}

}  // namespace
}  // namespace tovix::dashboard
