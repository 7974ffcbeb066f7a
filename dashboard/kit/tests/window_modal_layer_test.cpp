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
#include "platform/uuid.h"
#include "ui/key_event.h"
#include "ui/layout_tree.h"
#include "ui/state.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/text_field.h"
#include "ui/views.h"
#include "ui/key_codes.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;
using testing::layerIds;
using testing::modifierOf;
using D = WindowModalDismissal;

const ui::KeyEvent escapeKey{.keyCode = ui::key::escape};

// A page with a card and a confirmation declared on it, the confirmation after the card.
class WindowModalLayerTest : public ::testing::Test {
 protected:
  ui::View page() {
    ui::View base =
        ui::Button("Page button", [this] { ++pageTaps; }).frame(ui::FixedFrame{.width = 600, .height = 400});
    base = windowModal(base, ui::Binding<bool>::to(cardShown), cardDismissal, [this] { return cardContent(); });
    const WindowConfirmation question{"Delete the reminder?", std::nullopt, "Delete", "Cancel",
                                      WindowConfirmTone::destructive};
    base = windowConfirmation(base, question, ui::Binding<bool>::to(confirmShown), [this] { ++confirmed; });
    return base;
  }
  ui::View cardContent() {
    std::vector<ui::View> content{ui::Text("Card").frame(ui::FixedFrame{.width = 200, .height = 100})};
    if (stepper) content.push_back(stepper->view());
    // Presented from inside a presented card: never drawn.
    return windowModal(ui::VStack(content), ui::Binding<bool>::constant(true), D::escape,
                       [] { return ui::Text("Nested"); });
  }
  // Laid out as the window does, keeping the views' state across layouts.
  ui::LayoutTree lay(bool snapshot = false, bool reduceMotion = false) { return lay(page(), snapshot, reduceMotion); }
  ui::LayoutTree lay(const ui::View& content, bool snapshot = false, bool reduceMotion = false) {
    ui::Environment environment;
    environment.set(windowSnapshotMode, snapshot);
    environment.set(ui::accessibilityReduceMotion, reduceMotion);
    return ui::layout(windowModalLayer(content), {600, 400}, measurer_, environment, &states);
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
  ui::ViewStates states;

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowModalLayerTest, WithNothingPresentedThePageBehavesAsWithoutTheLayer) {
  const ui::LayoutTree tree = lay();
  EXPECT_EQ(scrims(tree), 0u);
  EXPECT_FALSE(ui::dispatchKeyDown(tree.root(), escapeKey));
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
    EXPECT_EQ(ui::dispatchKeyDown(lay().root(), escapeKey), c.escapeCloses);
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

  const std::vector<std::string> ids = layerIds(both);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]) << "each presenter has its own id";

  EXPECT_TRUE(ui::dispatchKeyDown(both.root(), escapeKey));
  EXPECT_FALSE(confirmShown);
  EXPECT_TRUE(cardShown);
  const ui::LayoutTree cardOnly = lay();
  EXPECT_EQ(layerIds(cardOnly), std::vector<std::string>{ids[0]}) << "the card is still the card";
  EXPECT_TRUE(ui::dispatchKeyDown(cardOnly.root(), escapeKey));
  EXPECT_FALSE(cardShown);
  EXPECT_EQ(confirmed, 0);
}

TEST_F(WindowModalLayerTest, EachPresenterKeepsOneFreshIdWhileItIsShown) {
  cardShown = true;
  const std::vector<std::string> first = layerIds(lay());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(platform::Uuid::parse(first[0]).has_value());
  EXPECT_EQ(layerIds(lay()), first) << "drawn again";

  confirmShown = true;
  const std::vector<std::string> both = layerIds(lay());
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0], first[0]) << "another modal opening leaves the card's id alone";

  cardShown = false;
  EXPECT_EQ(layerIds(lay()), std::vector<std::string>{both[1]});
  cardShown = true;
  EXPECT_EQ(layerIds(lay()), both) << "a presenter that stopped presenting is still shown, and keeps its id";

  lay(ui::Text("Another page"));
  EXPECT_NE(layerIds(lay())[0], first[0]) << "a presenter shown again is a new presenter";

  // Without a state store, presenters are new at every layout.
  ui::testing::FixedTextMeasurer measurer;
  EXPECT_NE(layerIds(ui::layout(windowModalLayer(page()), {600, 400}, measurer)),
            layerIds(ui::layout(windowModalLayer(page()), {600, 400}, measurer)));
}

TEST_F(WindowModalLayerTest, OpeningAModalKeepsTheStateOfTheViewItIsOn) {
  const ui::View counter = ui::WithState<int>(0, [](const ui::State<int>& taps) {
    return ui::Button("Taps " + std::to_string(*taps), [taps] { taps.set(*taps + 1); });
  });
  const auto content = [&] {
    return windowModal(counter.frame(ui::FixedFrame{.width = 600, .height = 400}), ui::Binding<bool>::to(cardShown),
                       D::escape, [] { return ui::Text("Card"); });
  };
  EXPECT_TRUE(lay(content()).find(ui::query::button("Taps 0"))->tap());
  cardShown = true;
  const ui::LayoutTree shown = lay(content());
  EXPECT_NE(shown.find(ui::query::text("Card")), nullptr);
  EXPECT_NE(shown.find(ui::query::button("Taps 1")), nullptr);
}

TEST_F(WindowModalLayerTest, NeverOnTopBlocksEscapeForEverythingBelow) {
  cardShown = confirmShown = true;
  ui::View base = windowModal(page(), ui::Binding<bool>::constant(true), D::never, [] { return ui::Text("Sticky"); });
  ui::testing::FixedTextMeasurer measurer;
  const ui::LayoutTree tree = ui::layout(windowModalLayer(base), {600, 400}, measurer);
  EXPECT_FALSE(ui::dispatchKeyDown(tree.root(), escapeKey));
  EXPECT_TRUE(tree.tap({5, 5}));
  EXPECT_TRUE(cardShown && confirmShown);
}

TEST_F(WindowModalLayerTest, SnapshotModeClosesNothingOnEscape) {
  cardShown = true;
  EXPECT_FALSE(ui::dispatchKeyDown(lay(true).root(), escapeKey));
  EXPECT_TRUE(cardShown);
}

TEST_F(WindowModalLayerTest, EscapeFirstCancelsTypingInTheCardThenClosesIt) {
  int value = 20;
  stepper = WindowStepper{.value = ui::Binding<int>::to(value), .range = {0, 59}};
  cardShown = true;
  const ui::LayoutTree shown = lay();
  const ui::TextFieldLayout* field = nullptr;
  for (const ui::LayoutNode* n : shown.findAll(ui::query::role(ui::Role::layout))) {
    if (const ui::TextFieldLayout* f = ui::textFieldOf(*n)) field = f;
  }
  ASSERT_NE(field, nullptr);
  field->setFocused(true);
  field->edit("45");
  ASSERT_EQ(value, 45);
  EXPECT_TRUE(ui::dispatchKeyDown(lay().root(), escapeKey));
  EXPECT_EQ(value, 20);
  EXPECT_TRUE(cardShown);
  EXPECT_FALSE(WindowTypingEscape::isActive);
  EXPECT_TRUE(ui::dispatchKeyDown(lay().root(), escapeKey));
  EXPECT_FALSE(cardShown);
}

TEST_F(WindowModalLayerTest, ClosingACardWhileItsStepperIsTypingLowersTheTypingEscape) {
  int value = 20;
  stepper = WindowStepper{.value = ui::Binding<int>::to(value), .range = {0, 59}};
  cardShown = true;
  const ui::LayoutTree shown = lay();
  for (const ui::LayoutNode* n : shown.findAll(ui::query::role(ui::Role::layout))) {
    if (const ui::TextFieldLayout* f = ui::textFieldOf(*n)) f->setFocused(true);
  }
  ASSERT_TRUE(WindowTypingEscape::isActive);
  cardShown = false;
  lay();
  EXPECT_FALSE(WindowTypingEscape::isActive);
}

TEST_F(WindowModalLayerTest, ChangesAnimateOnTheModalCurveUnlessMotionIsReduced) {
  cardShown = true;
  const std::vector<std::string> ids = layerIds(lay());
  ASSERT_EQ(ids.size(), 1u);
  for (bool reduce : {false, true}) {
    const ui::LayoutTree tree = lay(false, reduce);
    const ui::modifier::Animated* animated = nullptr;
    for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::modifier))) {
      if (const auto* a = modifierOf<ui::modifier::Animated>(*n)) animated = a;
    }
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(animated->value, ids[0] + "\n") << "the ids of the items";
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
