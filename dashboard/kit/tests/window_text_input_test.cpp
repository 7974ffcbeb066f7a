#include <gtest/gtest.h>

#include <string>

#include "dashboard/kit/tests/kit_probe.h"
#include "platform/user_characters.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_escape_catcher.h"
#include "dashboard/kit/window_text_editor.h"
#include "dashboard/kit/window_text_field.h"
#include "dashboard/kit/window_typing_escape.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/text_field.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;

class WindowTextInputTest : public ::testing::Test {
 protected:
  WindowTextField field(std::optional<int> limit, std::optional<int> countFrom = std::nullopt) {
    return {"Name",
            ui::Binding<std::string>::to(text),
            limit,
            countFrom,
            WindowType::body,
            40,
            [this] { ++submitted; },
            ui::Binding<bool>::to(focused)};
  }
  ui::LayoutTree lay(const ui::View& view, bool snapshot = false) {
    ui::Environment environment;
    environment.set(windowSnapshotMode, snapshot);
    return ui::layout(view.frame(ui::FixedFrame{.width = 600}), {600, 400}, measurer_, environment);
  }
  const ui::TextFieldLayout& input(const ui::LayoutTree& tree) {
    for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::layout))) {
      if (const auto* found = ui::textFieldOf(*n)) return *found;
    }
    throw std::runtime_error("no text input");
  }
  // The counter as shown, or empty when there is none.
  std::string counter(const WindowTextField& f) {
    const ui::LayoutTree tree = lay(f.view());
    for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::text))) {
      if (n->text().find('/') != std::string::npos) return n->text();
    }
    return {};
  }
  // The border drawn over the input: its colour and width.
  std::pair<ui::Color, double> border(const ui::LayoutTree& tree) {
    const auto shapes = drawnShapes(tree.root());
    return {shapes.back().color, shapes.back().shape.borderWidth};
  }

  std::string text;
  bool focused = false;
  int submitted = 0;

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowTextInputTest, LimitCutsEditsAndTheCounterShowsFromItsThreshold) {
  const WindowTextField limited = field(10);
  EXPECT_EQ(counter(limited), "");
  input(lay(limited.view())).edit("a");
  EXPECT_EQ(counter(limited), "1/10");
  input(lay(limited.view())).edit("abcdefghijklmno");
  EXPECT_EQ(text, "abcdefghij");
  EXPECT_EQ(counter(limited), "10/10");

  const WindowTextField threshold = field(80, 60);
  text = std::string(60, 'x');
  EXPECT_EQ(counter(threshold), "");
  text += "y";
  EXPECT_EQ(counter(threshold), "61/80");

  const WindowTextField unlimited = field(std::nullopt, 2);
  input(lay(unlimited.view())).edit(std::string(300, 'z'));
  EXPECT_EQ(text.size(), 300u);
  EXPECT_EQ(counter(unlimited), "");
}

TEST_F(WindowTextInputTest, CharactersAreWhatTheUserSees) {
  const std::string family =
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // man ZWJ woman ZWJ girl
  const std::string accented = "e\xCC\x81";                                        // e + combining acute
  EXPECT_EQ(platform::characterCount(family + accented + "x"), 3u);
  EXPECT_EQ(platform::firstCharacters(family + accented + "x", 2), family + accented);
  const WindowTextField two = field(2);
  input(lay(two.view())).edit(family + family + family);
  EXPECT_EQ(text, family + family);
  EXPECT_EQ(counter(two), "2/2");
}

TEST_F(WindowTextInputTest, FocusAndSnapshotDrawTheInkBorder) {
  const WindowTextField f = field(std::nullopt);
  EXPECT_EQ(border(lay(f.view())), std::make_pair(WindowColor::border, 1.0));
  input(lay(f.view())).setFocused(true);
  EXPECT_EQ(border(lay(f.view())), std::make_pair(WindowColor::ink, 1.5));
  input(lay(f.view())).submit();
  EXPECT_EQ(submitted, 1);
  EXPECT_TRUE(focused);  // submitting leaves the focus where it is

  focused = false;
  const ui::LayoutTree still = lay(f.view(), true);
  EXPECT_EQ(border(still), std::make_pair(WindowColor::ink, 1.5));
  const ui::LayoutNode* placeholder = still.find(ui::query::text("Name"));
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->foregroundColor(), WindowColor::muted);
  const auto shapes = drawnShapes(still.root());
  const auto caret = std::find_if(shapes.begin(), shapes.end(), [](auto& s) { return s.color == WindowColor::orange; });
  ASSERT_NE(caret, shapes.end());
  EXPECT_EQ(caret->frame.size(), (ui::Size{2, 20}));
  EXPECT_EQ(caret->frame.x, placeholder->frame().x + placeholder->frame().width + 1);
  EXPECT_EQ(still.findAll(ui::query::role(ui::Role::layout)).size(), 0u);  // no live field
}

TEST_F(WindowTextInputTest, EditorShowsItsPlaceholderOnlyWhileEmpty) {
  const WindowTextEditor editor{"What should the mascot say?", ui::Binding<std::string>::to(text), 80, 160,
                                ui::Binding<bool>::to(focused)};
  const ui::LayoutTree empty = lay(editor.view());
  const ui::LayoutNode* placeholder = empty.find(ui::query::text("What should the mascot say?"));
  ASSERT_NE(placeholder, nullptr);
  const ui::Rect box = drawnShapes(empty.root()).front().frame;
  EXPECT_EQ(box.height, 160);
  EXPECT_EQ(placeholder->frame().origin(), (ui::Point{box.x + 12, box.y + 10}));
  input(empty).edit("Hello");
  EXPECT_EQ(lay(editor.view()).find(ui::query::text("What should the mascot say?")), nullptr);

  const ui::LayoutTree still = lay(editor.view(), true);
  EXPECT_EQ(still.find(ui::query::text("Hello"))->foregroundColor(), WindowColor::ink);
  EXPECT_EQ(border(still), std::make_pair(WindowColor::border, 1.0));  // snapshot leaves the border alone
}

TEST(WindowEscapeCatcherTest, CatchesPlainEscapeAndYieldsToTypingWhenAsked) {
  struct Case {
    const char* name;
    int keyCode;
    unsigned long flags;
    bool yields;
    bool typing;
    bool caught;
  };
  const Case cases[] = {
      {"escape", 53, 0, false, false, true},
      {"other key", 36, 0, false, false, false},
      {"with command", 53, 0x100000, false, false, false},
      {"with shift", 53, 0x20000, false, false, false},
      {"with caps lock", 53, 0x10000, false, false, true},
      {"yielding while typing", 53, 0, true, true, false},
      {"not yielding while typing", 53, 0, false, true, true},
  };
  for (const Case& c : cases) {
    int runs = 0;
    WindowTypingEscape::isActive = c.typing;
    const WindowEscapeCatcher catcher{c.yields, [&] { ++runs; }};
    ui::testing::FixedTextMeasurer measurer;
    const ui::LayoutTree tree = ui::layout(ui::Text("Page").background(catcher.view()), {100, 100}, measurer);
    EXPECT_EQ(ui::dispatchKeyDown(tree.root(), {c.keyCode, c.flags}), c.caught) << c.name;
    EXPECT_EQ(runs, c.caught ? 1 : 0) << c.name;
  }
  WindowTypingEscape::isActive = false;
}

}  // namespace
}  // namespace tovix::dashboard
