#include "dashboard/kit/window_button_style.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_button_preview.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_kbd_style.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_type.h"
#include "ui/pointer_tracker.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/view_states.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;
using testing::outset;
using testing::scaleOf;
using ui::Color;
using Preview = std::optional<WindowButtonPreview>;
using R = WindowButtonRole;
using S = WindowButtonSize;

const Color white = Color::white();

// One state of a button: what the platform, the environment and the pointer say.
struct State {
  bool pressed = false;
  bool hovered = false;
  bool disabled = false;
  bool focused = false;
  Preview preview;
};

class WindowButtonStyleTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(WindowButtonStyle style, State state = {}, ui::View label = ui::Text("Save")) {
    ui::View button = ui::Button(style.look({label, state.pressed}, state.hovered), [this] { ++taps; });
    button = button.disabled(state.disabled).focused(state.focused);
    if (state.preview) button = button.environment(windowButtonPreview, state.preview);
    return ui::layout(button, {400, 300}, measurer_);
  }
  static const ui::LayoutNode& buttonOf(const ui::LayoutTree& tree) {
    return *tree.find(ui::query::role(ui::Role::button));
  }
  static const ui::LayoutNode& titleOf(const ui::LayoutTree& tree) { return *tree.find(ui::query::text("Save")); }

  int taps = 0;

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

struct ChunkyCase {
  const char* name;
  R role;
  S size;
  State state;
  std::vector<Color> layers;  // lip, face, tint as drawn
  double sink;
  double lipOffset;
  double opacity;
};

TEST_F(WindowButtonStyleTest, ChunkyFaceLipTintAndSinkPerState) {
  const Color tint8 = WindowColor::ink.withOpacity(0.08);
  const Color tint14 = WindowColor::ink.withOpacity(0.14);
  const ChunkyCase cases[] = {
      {"primary rest", R::primary, S::regular, {}, {WindowColor::lip, WindowColor::orange}, 0, 4, 1},
      {"primary small rest", R::primary, S::small, {}, {WindowColor::lip, WindowColor::orange}, 0, 3, 1},
      {"primary hovered",
       R::primary,
       S::regular,
       {.hovered = true},
       {WindowColor::lip, WindowColor::orange, tint8},
       0,
       4,
       1},
      {"primary pressed by keyboard",
       R::primary,
       S::regular,
       {.pressed = true},
       {WindowColor::lip, WindowColor::orange},
       2,
       1,
       1},
      {"primary pressed with pointer",
       R::primary,
       S::regular,
       {.pressed = true, .hovered = true},
       {WindowColor::lip, WindowColor::orange, tint14},
       2,
       1,
       1},
      {"primary forced pressed",
       R::primary,
       S::regular,
       {.preview = WindowButtonPreview::pressed},
       {WindowColor::lip, WindowColor::orange, tint14},
       2,
       1,
       1},
      {"primary small forced pressed",
       R::primary,
       S::small,
       {.preview = WindowButtonPreview::pressed},
       {WindowColor::lip, WindowColor::orange, tint14},
       2,
       1,
       1},
      {"primary forced hover",
       R::primary,
       S::regular,
       {.preview = WindowButtonPreview::hover},
       {WindowColor::lip, WindowColor::orange, tint8},
       0,
       4,
       1},
      {"primary disabled",
       R::primary,
       S::regular,
       {.pressed = true, .hovered = true, .disabled = true},
       {WindowColor::orange},
       0,
       0,
       0.45},
      {"primary disabled forced pressed",
       R::primary,
       S::regular,
       {.disabled = true, .preview = WindowButtonPreview::pressed},
       {WindowColor::orange},
       0,
       0,
       0.45},
      {"primary disabled forced hover",
       R::primary,
       S::regular,
       {.disabled = true, .preview = WindowButtonPreview::hover},
       {WindowColor::orange},
       0,
       0,
       0.45},
      {"dark hovered", R::dark, S::regular, {.hovered = true}, {WindowColor::inkLip, WindowColor::ink, tint8}, 0, 4, 1},
      {"destructive pressed",
       R::destructive,
       S::regular,
       {.pressed = true, .hovered = true},
       {WindowColor::dangerLip, WindowColor::danger, tint14},
       2,
       1,
       1},
  };
  for (const ChunkyCase& c : cases) {
    const ui::LayoutTree tree = lay({c.role, c.size}, c.state);
    const ui::Rect frame = buttonOf(tree).frame();
    EXPECT_EQ(frame.height, c.size == S::small ? 34 : 44) << c.name;
    const auto shapes = drawnShapes(buttonOf(tree));
    ASSERT_EQ(shapes.size(), c.layers.size()) << c.name;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      EXPECT_EQ(shapes[i].color, c.layers[i]) << c.name << " layer " << i;
      EXPECT_EQ(shapes[i].shape, (ui::Shape{ui::ShapeKind::roundedRectangle, WindowRadius::control, true})) << c.name;
      EXPECT_EQ(shapes[i].frame.size(), frame.size()) << c.name;
    }
    const bool hasLip = !c.state.disabled;
    EXPECT_EQ(shapes[hasLip ? 1 : 0].frame.y, frame.y + c.sink) << c.name;
    const ui::Rect title = titleOf(tree).frame();
    EXPECT_DOUBLE_EQ(title.y + title.height / 2, frame.y + frame.height / 2 + c.sink) << c.name;
    if (hasLip) {
      EXPECT_EQ(shapes[0].frame.y, frame.y + c.sink + c.lipOffset) << c.name;
    }
    EXPECT_DOUBLE_EQ(titleOf(tree).opacity(), c.opacity) << c.name;
  }
}

TEST_F(WindowButtonStyleTest, ChunkyTextColoursAndSizes) {
  struct Case {
    R role;
    S size;
    Color text;
  } cases[] = {
      {R::primary, S::regular, WindowColor::ink},
      {R::dark, S::regular, white},
      {R::destructive, S::small, white},
  };
  for (const auto& c : cases) {
    const ui::LayoutTree tree = lay({c.role, c.size});
    const WindowTextStyle style = c.size == S::small ? WindowType::buttonSmall : WindowType::button;
    const double padding = c.size == S::small ? 12 : 18;
    EXPECT_EQ(titleOf(tree).foregroundColor(), c.text);
    EXPECT_EQ(titleOf(tree).font(), style.font());
    EXPECT_EQ(buttonOf(tree).frame().width, titleOf(tree).frame().width + 2 * padding);
  }
}

struct FlatCase {
  const char* name;
  R role;
  State state;
  Color face;
  Color border;
  double scale;
};

TEST_F(WindowButtonStyleTest, FlatFaceBorderAndScalePerState) {
  const FlatCase cases[] = {
      {"secondary rest", R::secondary, {}, WindowColor::white, WindowColor::border, 1},
      {"secondary hovered", R::secondary, {.hovered = true}, WindowColor::chip, WindowColor::border, 1},
      {"secondary pressed by keyboard",
       R::secondary,
       {.pressed = true},
       WindowColor::white,
       WindowColor::popoverEdge,
       0.98},
      {"secondary pressed with pointer",
       R::secondary,
       {.pressed = true, .hovered = true},
       WindowColor::chip,
       WindowColor::popoverEdge,
       0.98},
      {"secondary disabled",
       R::secondary,
       {.pressed = true, .hovered = true, .disabled = true},
       WindowColor::white,
       WindowColor::border,
       1},
      {"deny rest", R::deny, {}, Color::clear(), white.withOpacity(0.3), 1},
      {"deny hovered", R::deny, {.hovered = true}, white.withOpacity(0.06), white.withOpacity(0.3), 1},
      {"deny pressed",
       R::deny,
       {.pressed = true, .hovered = true},
       white.withOpacity(0.12),
       white.withOpacity(0.3),
       0.98},
      {"raised rest", R::raised, {}, WindowColor::raised, white.withOpacity(0.14), 1},
      {"raised hovered", R::raised, {.hovered = true}, WindowColor::raised, white.withOpacity(0.14), 1},
      {"raised forced hover",
       R::raised,
       {.preview = WindowButtonPreview::hover},
       WindowColor::raised,
       white.withOpacity(0.14),
       1},
      {"raised pressed", R::raised, {.pressed = true}, WindowColor::inkLip, white.withOpacity(0.14), 0.98},
  };
  for (const FlatCase& c : cases) {
    const ui::LayoutTree tree = lay({c.role}, c.state);
    const auto shapes = drawnShapes(buttonOf(tree));
    ASSERT_EQ(shapes.size(), 2u) << c.name;
    EXPECT_EQ(shapes[0].color, c.face) << c.name;
    EXPECT_EQ(shapes[1].color, c.border) << c.name;
    EXPECT_EQ(shapes[1].shape.borderWidth, 1) << c.name;
    EXPECT_EQ(shapes[1].frame, buttonOf(tree).frame()) << c.name << ": the border never grows the button";
    EXPECT_EQ(scaleOf(*tree.find(ui::query::role(ui::Role::shape))), c.scale) << c.name;
    EXPECT_EQ(titleOf(tree).foregroundColor(), c.role == R::secondary ? WindowColor::ink : white) << c.name;
    EXPECT_DOUBLE_EQ(titleOf(tree).opacity(), c.state.disabled ? 0.45 : 1) << c.name;
  }
}

struct LinkCase {
  const char* name;
  R role;
  State state;
  Color text;
  double opacity;
};

TEST_F(WindowButtonStyleTest, LinksChangeOnlyColourAndOpacity) {
  const LinkCase cases[] = {
      {"link rest", R::link, {}, WindowColor::ink, 1},
      {"link hovered", R::link, {.hovered = true}, WindowColor::ink, 1},
      {"link pressed", R::link, {.pressed = true, .hovered = true}, WindowColor::ink, 0.6},
      {"muted rest", R::mutedLink, {}, WindowColor::muted, 1},
      {"muted hovered", R::mutedLink, {.hovered = true}, WindowColor::ink, 1},
      {"muted forced hover", R::mutedLink, {.preview = WindowButtonPreview::hover}, WindowColor::ink, 1},
      {"muted pressed", R::mutedLink, {.pressed = true}, WindowColor::muted, 0.6},
      {"muted disabled hovered", R::mutedLink, {.hovered = true, .disabled = true}, WindowColor::muted, 0.45},
      {"link disabled forced pressed",
       R::link,
       {.disabled = true, .preview = WindowButtonPreview::pressed},
       WindowColor::ink,
       0.45},
  };
  for (const LinkCase& c : cases) {
    const ui::LayoutTree tree = lay({c.role, S::regular, true}, c.state);
    EXPECT_TRUE(drawnShapes(buttonOf(tree)).empty()) << c.name << ": no underline, background or border";
    EXPECT_EQ(titleOf(tree).foregroundColor(), c.text) << c.name;
    EXPECT_DOUBLE_EQ(titleOf(tree).opacity(), c.opacity) << c.name;
    EXPECT_EQ(titleOf(tree).font(), WindowType::button.font()) << c.name;
    EXPECT_EQ(buttonOf(tree).frame(), titleOf(tree).frame()) << c.name << ": no padding, fillsWidth ignored";
  }
}

TEST_F(WindowButtonStyleTest, LinksTakeTheRoomTheirTextNeeds) {
  const ui::View button = ui::Button(WindowButtonStyle{R::link}.makeBody({ui::Text("Show all sessions")}), [] {});
  ui::testing::FixedTextMeasurer measurer;
  const ui::LayoutTree tree = ui::layout(button.frame(ui::FixedFrame{.width = 40}), {400, 300}, measurer);
  const ui::LayoutNode* title = tree.find(ui::query::text("Show all sessions"));
  ASSERT_EQ(title->lines().size(), 1u);
  EXPECT_EQ(title->lines()[0].text, "Show all sessions");
  EXPECT_DOUBLE_EQ(title->frame().width, 17 * (7.5 + WindowType::button.tracking));
}

TEST_F(WindowButtonStyleTest, LinkPressOpacityMultipliesWithTheDisabledDim) {
  // Disabled suppresses the pressed look, so only the dim remains; enabled and
  // pressed gives 0.6 alone.
  EXPECT_DOUBLE_EQ(titleOf(lay({R::link}, {.pressed = true})).opacity(), 0.6);
  EXPECT_DOUBLE_EQ(titleOf(lay({R::link}, {.pressed = true, .disabled = true})).opacity(), 0.45);
}

struct IconCase {
  const char* name;
  S size;
  State state;
  Color symbol;
  Color fill;
  double scale;
};

TEST_F(WindowButtonStyleTest, IconSquareSymbolFillAndScalePerState) {
  const IconCase cases[] = {
      {"regular rest", S::regular, {}, WindowColor::ink, Color::clear(), 1},
      {"regular hovered", S::regular, {.hovered = true}, WindowColor::ink, WindowColor::chip, 1},
      {"regular pressed", S::regular, {.pressed = true, .hovered = true}, WindowColor::ink, WindowColor::border, 0.94},
      {"small rest", S::small, {}, WindowColor::muted, Color::clear(), 1},
      {"small hovered", S::small, {.hovered = true}, WindowColor::ink, WindowColor::chip, 1},
      {"small forced hover", S::small, {.preview = WindowButtonPreview::hover}, WindowColor::ink, WindowColor::chip, 1},
      {"small pressed by keyboard", S::small, {.pressed = true}, WindowColor::muted, WindowColor::border, 0.94},
      {"small disabled hovered", S::small, {.hovered = true, .disabled = true}, WindowColor::muted, Color::clear(), 1},
  };
  for (const IconCase& c : cases) {
    const ui::LayoutTree tree = lay({R::icon, c.size, true}, c.state, ui::Symbol("ellipsis"));
    const double side = c.size == S::small ? 24 : 32;
    EXPECT_EQ(buttonOf(tree).frame().size(), (ui::Size{side, side})) << c.name << ": fillsWidth ignored";
    const ui::LayoutNode* symbol = tree.find(ui::query::role(ui::Role::symbol));
    EXPECT_EQ(symbol->foregroundColor(), c.symbol) << c.name;
    EXPECT_EQ(symbol->font(), (ui::Font{"", c.size == S::small ? 16.0 : 17.0, ui::FontWeight::semibold})) << c.name;
    const auto shapes = drawnShapes(buttonOf(tree));
    ASSERT_EQ(shapes.size(), 1u) << c.name;
    EXPECT_EQ(shapes[0].color, c.fill) << c.name;
    EXPECT_EQ(shapes[0].shape.cornerRadius, c.size == S::small ? WindowRadius::kbd : WindowRadius::control) << c.name;
    EXPECT_EQ(shapes[0].frame, buttonOf(tree).frame()) << c.name;
    EXPECT_EQ(scaleOf(*tree.find(ui::query::role(ui::Role::shape))), c.scale) << c.name;
  }
}

struct RingCase {
  const char* name;
  R role;
  S size;
  State state;
  bool ring;
};

TEST_F(WindowButtonStyleTest, FocusRingFollowsFocusOrPreviewEvenWhenDisabled) {
  const RingCase cases[] = {
      {"primary unfocused", R::primary, S::regular, {}, false},
      {"primary focused", R::primary, S::regular, {.focused = true}, true},
      {"primary disabled focused", R::primary, S::regular, {.disabled = true, .focused = true}, true},
      {"primary disabled forced focus",
       R::primary,
       S::regular,
       {.disabled = true, .preview = WindowButtonPreview::focused},
       true},
      {"secondary focused", R::secondary, S::small, {.focused = true}, true},
      {"secondary forced pressed", R::secondary, S::regular, {.preview = WindowButtonPreview::pressed}, false},
      {"small icon focused", R::icon, S::small, {.focused = true}, true},
  };
  for (const RingCase& c : cases) {
    const ui::LayoutTree tree = lay({c.role, c.size}, c.state);
    const auto shapes = drawnShapes(buttonOf(tree));
    const bool hasRing = !shapes.empty() && shapes.back().shape.borderWidth == 2;
    ASSERT_EQ(hasRing, c.ring) << c.name;
    if (!hasRing) continue;
    const auto& ring = shapes.back();
    EXPECT_EQ(ring.color, WindowColor::orange) << c.name;
    EXPECT_EQ(ring.shape.cornerRadius, WindowRadius::control + 2) << c.name;
    EXPECT_EQ(ring.frame, outset(buttonOf(tree).frame(), 3, 3)) << c.name;
    EXPECT_DOUBLE_EQ(tree.find(ui::query::role(ui::Role::shape))->opacity(), c.state.disabled ? 0.45 : 1) << c.name;
  }
}

TEST_F(WindowButtonStyleTest, RingMovesWithTheChunkyPressAndIsNotShrunkByTheIconPress) {
  const ui::LayoutTree chunky = lay({R::primary}, {.pressed = true, .focused = true});
  const auto chunkyRing = drawnShapes(buttonOf(chunky)).back();
  EXPECT_EQ(chunkyRing.frame.y, buttonOf(chunky).frame().y - 3 + 2);

  const ui::LayoutTree icon = lay({R::icon}, {.pressed = true, .focused = true}, ui::Symbol("xmark"));
  const auto shapes = icon.findAll(ui::query::role(ui::Role::shape));
  EXPECT_EQ(scaleOf(*shapes.front()), 0.94);
  EXPECT_EQ(scaleOf(*shapes.back()), 1);
}

TEST_F(WindowButtonStyleTest, LinkRingSitsSixBesideAndFourAroundTheText) {
  const ui::LayoutTree tree = lay({R::mutedLink}, {.focused = true});
  const auto shapes = drawnShapes(buttonOf(tree));
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].shape.cornerRadius, WindowRadius::kbd);
  EXPECT_EQ(shapes[0].shape.borderWidth, 2);
  EXPECT_EQ(shapes[0].color, WindowColor::orange);
  EXPECT_EQ(shapes[0].frame, outset(titleOf(tree).frame(), 6, 4));
}

TEST_F(WindowButtonStyleTest, FillsWidthWidensChunkyAndFlatFacesAndCentresTheLabel) {
  for (R role : {R::primary, R::secondary}) {
    const ui::LayoutTree tree = lay({role, S::regular, true});
    const ui::Rect frame = buttonOf(tree).frame();
    EXPECT_EQ(frame.width, 400);
    EXPECT_EQ(drawnShapes(buttonOf(tree)).front().frame.width, 400);
    const ui::Rect title = titleOf(tree).frame();
    EXPECT_DOUBLE_EQ(title.x + title.width / 2, frame.x + 200);
  }
}

TEST_F(WindowButtonStyleTest, LongTitlesStayOnOneTruncatedLine) {
  const ui::View label = ui::Text("Save every change to all of the selected sessions now");
  const ui::View button = ui::Button(WindowButtonStyle{R::secondary}.makeBody({label}), [] {});
  ui::testing::FixedTextMeasurer measurer;
  const ui::LayoutTree tree = ui::layout(button.frame(ui::FixedFrame{.width = 200}), {400, 300}, measurer);
  const ui::LayoutNode* title = tree.find(ui::query::role(ui::Role::text));
  ASSERT_EQ(title->lines().size(), 1u);
  EXPECT_LE(title->frame().width, 200 - 36);
  EXPECT_EQ(buttonOf(tree).frame().height, 44);
}

TEST_F(WindowButtonStyleTest, DisabledButtonsIgnoreTapsAndEnabledOnesRun) {
  for (R role : {R::primary, R::secondary, R::link, R::icon}) {
    for (bool disabled : {false, true}) {
      taps = 0;
      const ui::LayoutTree tree = lay({role}, {.disabled = disabled});
      const ui::Rect frame = buttonOf(tree).frame();
      EXPECT_EQ(tree.tap({frame.x + 1, frame.y + 1}), !disabled);
      EXPECT_EQ(taps, disabled ? 0 : 1);
    }
  }
}

// Through a window's cycle: pointer events set the button's own state, and the next layout draws it.
TEST(WindowButtonOwnState, AKitButtonFollowsThePointerAndThePressByItself) {
  ui::testing::FixedTextMeasurer measurer;
  ui::ViewStates states;
  int taps = 0;
  const ui::View button = windowButton({R::primary}, ui::Text("Save"), [&] { ++taps; });
  const auto lay = [&] { return ui::layout(button, {400, 300}, measurer, {}, &states); };
  const auto faceColors = [](const ui::LayoutTree& tree) {
    std::vector<Color> colors;
    for (const auto& shape : drawnShapes(tree.root())) colors.push_back(shape.color);
    return colors;
  };
  ui::PointerTracker pointer;
  ui::LayoutTree tree = lay();
  const ui::Point centre{200, 150};
  EXPECT_EQ(faceColors(tree), (std::vector<Color>{WindowColor::lip, WindowColor::orange}));

  pointer.move(tree, centre);
  tree = lay();
  EXPECT_EQ(faceColors(tree),
            (std::vector<Color>{WindowColor::lip, WindowColor::orange, WindowColor::ink.withOpacity(0.08)}));

  pointer.press(tree, centre);
  tree = lay();
  EXPECT_EQ(faceColors(tree).back(), WindowColor::ink.withOpacity(0.14)) << "pressed tint";

  EXPECT_TRUE(pointer.release(tree, centre));
  EXPECT_EQ(taps, 1);
  pointer.move(tree, ui::Point{5, 5});
  tree = lay();
  EXPECT_EQ(faceColors(tree), (std::vector<Color>{WindowColor::lip, WindowColor::orange}));
}

TEST_F(WindowButtonStyleTest, HoverHandlerNeverStoresHoverWhileDisabled) {
  for (bool disabled : {false, true}) {
    std::vector<bool> stored;
    ui::View button = ui::Button(
        WindowButtonStyle{R::secondary}.look({ui::Text("Save")}, false, [&](bool h) { stored.push_back(h); }), [] {});
    ui::testing::FixedTextMeasurer measurer;
    const ui::LayoutTree tree = ui::layout(button.disabled(disabled), {400, 300}, measurer);
    std::vector<const ui::LayoutNode*> handlers;
    tree.root().forEachInDrawingOrder([&](const ui::LayoutNode& n) {
      if (testing::modifierOf<ui::modifier::Hover>(n)) handlers.push_back(&n);
    });
    ASSERT_EQ(handlers.size(), 1u);
    handlers[0]->hover(true);
    handlers[0]->hover(false);
    EXPECT_EQ(stored, (std::vector<bool>{!disabled, false}));
  }
}

struct KbdInButtonCase {
  const char* name;
  R role;
  std::optional<WindowKbdStyle> surrounding;
  Color capFill;
};

TEST_F(WindowButtonStyleTest, KeyCapHintsTakeTheButtonsCapStyle) {
  const KbdInButtonCase cases[] = {
      {"primary", R::primary, std::nullopt, white.withOpacity(0.28)},
      {"dark", R::dark, WindowKbdStyle::plain, WindowColor::raised},
      {"destructive", R::destructive, std::nullopt, WindowColor::raised},
      {"secondary inside onInk", R::secondary, WindowKbdStyle::onInk, WindowColor::chip},
      {"deny", R::deny, std::nullopt, WindowColor::raised},
      {"raised", R::raised, std::nullopt, WindowColor::raised},
      {"link inherits", R::link, WindowKbdStyle::onInk, WindowColor::raised},
      {"link default", R::link, std::nullopt, WindowColor::chip},
      {"icon inherits", R::icon, WindowKbdStyle::onPrimary, white.withOpacity(0.28)},
  };
  for (const KbdInButtonCase& c : cases) {
    const ui::View label = WindowButtonLabel{.title = "Save", .kbd = "Esc"}.view();
    ui::View button = ui::Button(WindowButtonStyle{c.role}.makeBody({label}), [] {});
    if (c.surrounding) button = button.environment(windowKbdStyle, *c.surrounding);
    ui::testing::FixedTextMeasurer measurer;
    const ui::LayoutTree tree = ui::layout(button, {400, 300}, measurer);
    const ui::LayoutNode* cap = tree.find(ui::query::text("Esc"));
    ASSERT_NE(cap, nullptr) << c.name;
    // The cap's fill is the shape drawn just behind its text.
    const ui::LayoutNode* capBox = cap->parent();
    while (capBox && drawnShapes(*capBox).empty()) capBox = capBox->parent();
    ASSERT_NE(capBox, nullptr) << c.name;
    EXPECT_EQ(drawnShapes(*capBox).front().color, c.capFill) << c.name;
  }
}

}  // namespace
}  // namespace tovix::dashboard
