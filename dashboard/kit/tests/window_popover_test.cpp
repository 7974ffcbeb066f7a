#include "dashboard/kit/window_popover.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_floating_card.h"
#include "dashboard/kit/window_modal.h"
#include "dashboard/kit/window_modal_layer.h"
#include "dashboard/kit/window_popover_arrow.h"
#include "dashboard/kit/window_popover_placement.h"
#include "dashboard/kit/window_shadow.h"
#include "platform/uuid.h"
#include "ui/key_event.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;
using testing::layerIds;
using testing::modifierOf;

struct PlacementCase {
  const char* name;
  ui::Rect source;
  ui::Size card;
  ui::Point cardOrigin;
  bool below;
  double arrowX;
};

TEST(WindowPopoverPlacementTest, PlacesTheCardBesideItsSourceInsideTheMargins) {
  // Window 800 by 600.
  const PlacementCase cases[] = {
      {"upper half: below", {380, 100, 40, 20}, {200, 100}, {300, 130}, true, 400},
      {"near the bottom: above", {380, 500, 40, 20}, {200, 100}, {300, 390}, false, 400},
      {"fits nowhere: below anyway", {380, 250, 40, 20}, {200, 400}, {300, 280}, true, 400},
      {"exactly on the bottom margin fits below", {380, 100, 40, 20}, {200, 458}, {300, 130}, true, 400},
      {"left edge: margin, arrow 20 in", {0, 100, 10, 20}, {200, 100}, {12, 130}, true, 32},
      {"right edge: margin, arrow 20 in", {790, 100, 10, 20}, {200, 100}, {588, 130}, true, 768},
      {"wider than the window: right margin wins", {380, 100, 40, 20}, {900, 100}, {-112, 130}, true, 400},
  };
  for (const PlacementCase& c : cases) {
    auto block = [](const char* id, ui::Size size) {
      return ui::Rectangle().frame(ui::FixedFrame{.width = size.width, .height = size.height}).id(id);
    };
    const ui::View placed = ui::CustomLayout(std::make_shared<WindowPopoverPlacement>(c.source),
                                             {block("card", c.card), block("up", {14, 14}), block("down", {14, 14})});
    ui::testing::FixedTextMeasurer measurer;
    const ui::LayoutTree tree = ui::layout(placed, {800, 600}, measurer);
    const ui::Rect card = tree.find(ui::query::id("card"))->frame();
    EXPECT_EQ(card, (ui::Rect{c.cardOrigin.x, c.cardOrigin.y, c.card.width, c.card.height})) << c.name;
    const ui::Rect shown = tree.find(ui::query::id(c.below ? "up" : "down"))->frame();
    const ui::Rect hidden = tree.find(ui::query::id(c.below ? "down" : "up"))->frame();
    EXPECT_EQ(shown.x + 7, c.arrowX) << c.name;
    EXPECT_EQ(shown.y + 7, c.below ? card.y : card.y + card.height) << c.name;
    EXPECT_EQ(hidden.x + 7, -10000) << c.name;
  }
}

TEST(WindowPopoverPlacementTest, PlacesNothingWithoutExactlyThreeChildren) {
  ui::testing::FixedTextMeasurer measurer;
  const ui::LayoutTree tree =
      ui::layout(ui::CustomLayout(std::make_shared<WindowPopoverPlacement>(ui::Rect{10, 10, 10, 10}),
                                  {ui::Rectangle().id("card")}),
                 {800, 600}, measurer);
  EXPECT_EQ(tree.find(ui::query::id("card"))->frame(), ui::Rect{});
}

class WindowPopoverTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay() {
    const ui::View chip =
        ui::Button("Tomorrow", [this] { ++chipTaps; }).frame(ui::FixedFrame{.width = 80, .height = 30});
    const ui::View page = ui::VStack({windowPopover(chip, ui::Binding<bool>::to(open),
                                                    [] {
                                                      return ui::Rectangle()
                                                          .foregroundColor(WindowColor::chip)
                                                          .frame(ui::FixedFrame{.width = 160, .height = 120})
                                                          .id("month");
                                                    }),
                                      ui::Spacer()});
    ui::View root = page.frame(ui::FixedFrame{.width = 600, .height = 400});
    root = windowModal(root, ui::Binding<bool>::to(coverWithCard), WindowModalDismissal::escape,
                       [] { return ui::Text("Cover"); });
    return ui::layout(windowModalLayer(root), {600, 400}, measurer_, {}, &states);
  }

  bool open = true;
  bool coverWithCard = false;
  int chipTaps = 0;
  ui::ViewStates states;

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowPopoverTest, OpensBelowItsSourceWithoutScrimAndClosesOnAnyOutsideClick) {
  const ui::LayoutTree tree = lay();
  const ui::Rect card = tree.find(ui::query::id("month"))->frame();
  EXPECT_EQ(card.y, 30 + WindowPopoverPlacement::gap);
  EXPECT_EQ(card.x + card.width / 2, 300);
  for (const auto& shape : drawnShapes(tree.root())) EXPECT_NE(shape.color, WindowColor::scrim);
  EXPECT_TRUE(tree.tap({300, 15}));  // on the chip, which the backdrop covers
  EXPECT_EQ(chipTaps, 0);
  EXPECT_FALSE(open);
}

TEST_F(WindowPopoverTest, EscapeClosesItOnlyWhileItIsTheTopModal) {
  EXPECT_TRUE(ui::dispatchKeyDown(lay().root(), {53, 0}));
  EXPECT_FALSE(open);
  open = true;
  coverWithCard = true;
  EXPECT_TRUE(ui::dispatchKeyDown(lay().root(), {53, 0}));  // closes the cover, not the popover
  EXPECT_TRUE(open);
  EXPECT_FALSE(coverWithCard);
}

TEST_F(WindowPopoverTest, KeepsOneFreshIdWhileItsSourceIsShownAndUnderTheLaterCard) {
  const std::vector<std::string> alone = layerIds(lay());
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_TRUE(platform::Uuid::parse(alone[0]).has_value());
  open = false;
  EXPECT_TRUE(layerIds(lay()).empty());
  open = true;
  EXPECT_EQ(layerIds(lay()), alone) << "opened again by the same presenter";
  coverWithCard = true;
  const std::vector<std::string> covered = layerIds(lay());
  ASSERT_EQ(covered.size(), 2u);
  EXPECT_EQ(covered[0], alone[0]) << "the popover, presented inside the page, is below the card";
}

TEST(WindowFloatingCardTest, DrawsAClippedAccentBandShadowAndEdge) {
  ui::testing::FixedTextMeasurer measurer;
  const ui::View content =
      ui::Rectangle().foregroundColor(ui::Color::clear()).frame(ui::FixedFrame{.width = 200, .height = 100});
  const ui::LayoutTree tree = ui::layout(windowFloatingCard(content, 20, WindowColor::danger), {200, 100}, measurer);
  const auto shapes = drawnShapes(tree.root());
  ASSERT_EQ(shapes.size(), 4u);  // fill, band, content, edge
  EXPECT_EQ(shapes[0].color, WindowColor::white);
  EXPECT_EQ(shapes[1].color, WindowColor::danger);
  EXPECT_EQ(shapes[1].frame, (ui::Rect{0, 0, 200, 4}));
  EXPECT_EQ(shapes[3].color, WindowColor::popoverEdge);
  EXPECT_EQ(shapes[3].shape, (ui::Shape{ui::ShapeKind::roundedRectangle, 20, true, 1}));
  bool shadowed = false;
  bool bandClipped = false;
  for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::modifier))) {
    if (const auto* s = modifierOf<ui::modifier::Shadow>(*n)) shadowed = s->color == color(WindowShadow::popover);
    if (const auto* c = modifierOf<ui::modifier::Clip>(*n)) bandClipped = c->shape.cornerRadius == 20;
  }
  EXPECT_TRUE(shadowed);
  EXPECT_TRUE(bandClipped);
  EXPECT_EQ(drawnShapes(ui::layout(windowFloatingCard(content, 20, std::nullopt), {200, 100}, measurer).root()).size(),
            3u);
}

TEST(WindowPopoverArrowTest, IsATurnedSquareWhoseEdgeLineMeetsAtTheTip) {
  EXPECT_EQ(WindowPopoverArrow{ui::Edge::top}.edgeLine()[1], (ui::Point{0.5, 0.5}));
  EXPECT_EQ(WindowPopoverArrow{ui::Edge::bottom}.edgeLine()[1], (ui::Point{13.5, 13.5}));
  EXPECT_EQ(WindowPopoverArrow{ui::Edge::leading}.edgeLine()[1], (ui::Point{0.5, 13.5}));
  EXPECT_EQ(WindowPopoverArrow{ui::Edge::trailing}.edgeLine()[1], (ui::Point{13.5, 0.5}));
  const ui::View arrow = WindowPopoverArrow{}.view();
  const auto* turn = std::get_if<ui::modifier::Rotation>(&std::get<ui::Modifier>(arrow.node().content));
  ASSERT_NE(turn, nullptr);
  EXPECT_DOUBLE_EQ(turn->radians, std::numbers::pi / 4);
}

}  // namespace
}  // namespace tovix::dashboard
