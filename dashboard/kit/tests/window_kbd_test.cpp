#include "dashboard/kit/window_kbd.h"

#include <gtest/gtest.h>

#include <optional>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_type.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;

class WindowKbdTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(const ui::View& view) { return ui::layout(view, {400, 300}, measurer_); }

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

struct KbdCase {
  const char* name;
  std::optional<WindowKbdStyle> style;
  std::optional<WindowKbdStyle> enclosing;
  ui::Color text;
  ui::Color fill;
  ui::Color border;
};

TEST_F(WindowKbdTest, ColoursFollowTheExplicitStyleElseTheEnvironment) {
  const ui::Color white = ui::Color::white();
  const KbdCase cases[] = {
      {"default", std::nullopt, std::nullopt, WindowColor::muted, WindowColor::chip, WindowColor::border},
      {"inherits onPrimary", std::nullopt, WindowKbdStyle::onPrimary, WindowColor::ink, white.withOpacity(0.28),
       ui::Color::clear()},
      {"inherits onInk", std::nullopt, WindowKbdStyle::onInk, WindowColor::onInk, WindowColor::raised,
       white.withOpacity(0.12)},
      {"explicit wins", WindowKbdStyle::plain, WindowKbdStyle::onInk, WindowColor::muted, WindowColor::chip,
       WindowColor::border},
      {"explicit onInk", WindowKbdStyle::onInk, std::nullopt, WindowColor::onInk, WindowColor::raised,
       white.withOpacity(0.12)},
  };
  for (const KbdCase& c : cases) {
    ui::View cap = WindowKbd{"Esc", 20, c.style}.view();
    if (c.enclosing) cap = ui::VStack({cap}).environment(windowKbdStyle, *c.enclosing);
    const ui::LayoutTree tree = lay(cap);
    const ui::LayoutNode* text = tree.find(ui::query::text("Esc"));
    ASSERT_NE(text, nullptr) << c.name;
    EXPECT_EQ(text->foregroundColor(), c.text) << c.name;
    EXPECT_EQ(text->font(), WindowType::meta.font()) << c.name;
    const auto shapes = drawnShapes(tree.root());
    ASSERT_EQ(shapes.size(), 2u) << c.name;
    EXPECT_EQ(shapes[0].color, c.fill) << c.name;
    EXPECT_EQ(shapes[0].shape.borderWidth, 0) << c.name;
    EXPECT_EQ(shapes[1].color, c.border) << c.name;
    EXPECT_EQ(shapes[1].shape.borderWidth, 1) << c.name;
    for (const auto& s : shapes) {
      EXPECT_EQ(s.shape, (ui::Shape{ui::ShapeKind::roundedRectangle, WindowRadius::kbd, true, s.shape.borderWidth}))
          << c.name;
    }
  }
}

struct RoomCase {
  const char* name;
  ui::FixedFrame container;
  double height;
};

TEST_F(WindowKbdTest, IsItsTextPlusTwelveWideAndExactlyItsHeightWhateverTheRoom) {
  // "Esc" at 13 points is 19.5 wide and 15.6 tall in the test measurer.
  const RoomCase cases[] = {
      {"ample room", {.width = 300, .height = 200}, 22},
      {"too narrow", {.width = 10, .height = 200}, 20},
      {"too short", {.width = 300, .height = 8}, 20},
  };
  for (const RoomCase& c : cases) {
    const ui::LayoutTree tree = lay(WindowKbd{"Esc", c.height, WindowKbdStyle::plain}.view().frame(c.container));
    const auto shapes = drawnShapes(tree.root());
    ASSERT_FALSE(shapes.empty()) << c.name;
    EXPECT_EQ(shapes[0].frame.size(), (ui::Size{19.5 + 12, c.height})) << c.name;
    const ui::LayoutNode* text = tree.find(ui::query::text("Esc"));
    EXPECT_EQ(text->lines().size(), 1u) << c.name;
    EXPECT_EQ(text->frame().width, 19.5) << c.name;
    // Text centred in the cap.
    EXPECT_DOUBLE_EQ(text->frame().x - shapes[0].frame.x, 6) << c.name;
    EXPECT_DOUBLE_EQ(text->frame().y + text->frame().height / 2, shapes[0].frame.y + c.height / 2) << c.name;
  }
}

TEST_F(WindowKbdTest, SeveralSymbolsMakeOneCap) {
  const ui::LayoutTree tree = lay(WindowKbd{"Ctrl Shift K", 22, std::nullopt}.view());
  EXPECT_EQ(tree.findAll(ui::query::role(ui::Role::text)).size(), 1u);
  EXPECT_EQ(drawnShapes(tree.root()).size(), 2u);
}

}  // namespace
}  // namespace tovix::dashboard
