#include "ui/keyboard_focus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ui/key_codes.h"
#include "ui/query.h"
#include "ui/testing/in_memory_clipboard.h"
#include "ui/tests/ten_point_layout.h"
#include "ui/text_field.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

KeyEvent typed(std::string characters) { return {key::unknown, 0, std::move(characters)}; }

// Two single-line fields stacked in the middle of a 100-point window, the first trimming what it is given to four
// bytes, and an Escape handler.
class KeyboardFocusTest : public TenPointLayout {
 protected:
  LayoutTree tree() {
    Binding<std::string> trimmed{[this] { return name; }, [this](std::string v) { name = v.substr(0, 4); }};
    TextFieldOptions first{"Name", trimmed, Binding<bool>::to(nameFocused), [this] { ++submits; }};
    TextFieldOptions second{"Note", Binding<std::string>::to(note), Binding<bool>::to(noteFocused)};
    second.selectsAllOnFocus = true;
    View fields = VStack({.spacing = 0}, {TextField(first).id("name"), TextField(second).id("note")});
    return lay(onKeyDown(fields,
                         [this](const KeyEvent& e) {
                           if (e.keyCode != key::escape) return false;
                           ++escapes;
                           return true;
                         }),
               {100, 100});
  }

  bool key(const KeyEvent& event) { return focus.keyDown(tree(), event); }
  bool click(const std::string& id) {
    LayoutTree laid = tree();
    const Rect frame = laid.find(query::id(id))->frame();
    return focus.click(laid, {frame.x + frame.width / 2, frame.y + frame.height / 2});
  }

  KeyboardFocus focus;
  std::string name = "Pim";
  std::string note = "old";
  bool nameFocused = false;
  bool noteFocused = false;
  int submits = 0;
  int escapes = 0;
};

TEST_F(KeyboardFocusTest, ClicksMoveFocusBetweenFieldsAndOffThem) {
  EXPECT_TRUE(click("name"));
  EXPECT_TRUE(nameFocused);
  EXPECT_FALSE(click("name")) << "clicking the focused field again changes nothing";
  EXPECT_TRUE(click("note"));
  EXPECT_FALSE(nameFocused);
  EXPECT_TRUE(noteFocused);
  EXPECT_TRUE(focus.click(tree(), {50, 95}));
  EXPECT_FALSE(noteFocused);
  EXPECT_FALSE(focus.editing());
}

TEST_F(KeyboardFocusTest, TypingEditsTheFocusedFieldThroughItsBinding) {
  EXPECT_FALSE(key(typed("x"))) << "no field focused";
  click("name");
  EXPECT_TRUE(key({key::backspace}));
  EXPECT_TRUE(key({key::home}));
  EXPECT_TRUE(key(typed("T")));
  EXPECT_EQ(name, "TPi");
  EXPECT_TRUE(key(typed("ok")));
  EXPECT_EQ(name, "TokP") << "the binding trims to four bytes";
  EXPECT_EQ(focus.editing()->caret, 3u);
  EXPECT_TRUE(key({key::returnKey, 0, "\r"}));
  EXPECT_EQ(submits, 1);
  EXPECT_FALSE(key({key::pageDown})) << "keys a field has no use for pass on";
}

TEST_F(KeyboardFocusTest, KeyHandlersHearKeysBeforeTheFocusedField) {
  click("name");
  EXPECT_TRUE(key({key::escape, 0, "\x1b"}));
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(name, "Pim");
}

TEST_F(KeyboardFocusTest, FieldsThatSelectAllOnFocusReplaceTheirTextWhenTypedInto) {
  click("note");
  EXPECT_TRUE(key(typed("n")));
  EXPECT_EQ(note, "n");

  noteFocused = false;
  nameFocused = true;  // focus moved by the owner, not by a click
  EXPECT_TRUE(key(typed("!")));
  EXPECT_EQ(name, "Pim!") << "the caret starts at the end";
  name = "Reset";  // the owner rewrote the text under the caret
  EXPECT_TRUE(key({key::backspace}));
  EXPECT_EQ(name, "Rese");
}

const KeyEvent tabKey{key::tab, 0, "\t"};
const KeyEvent backtab{key::tab, key::shift, ""};

// Four fields in reading order, the third disabled; the first sits in a row
// beside the second, the fourth is an editor that selects all on focus. A Tab
// handler claims Tab while `claimTab` is set. Every focus change is logged.
class TabFocusTest : public TenPointLayout {
 protected:
  LayoutTree tree() {
    const auto field = [this](const std::string& id, bool multiline = false) {
      Binding<bool> focused{[this, id] { return focusedId == id; },
                            [this, id](bool f) {
                              log.push_back((f ? "+" : "-") + id);
                              if (f) {
                                focusedId = id;
                              } else if (focusedId == id) {
                                focusedId.clear();
                              }
                            }};
      TextFieldOptions options{id, Binding<std::string>::to(texts[id]), focused};
      options.multiline = multiline;
      options.selectsAllOnFocus = multiline;
      return TextField(options).frame(FixedFrame{.height = 20}).id(id);
    };
    View fields = VStack({.spacing = 0}, {HStack({.spacing = 0}, {field("a"), field("b")}), field("c").disabled(true),
                                          field("d", true)});
    return lay(onKeyDown(fields, [this](const KeyEvent& e) { return claimTab && e.keyCode == key::tab; }), {100, 100});
  }

  bool key(const KeyEvent& event) { return focus.keyDown(tree(), event); }

  KeyboardFocus focus;
  std::map<std::string, std::string> texts{{"a", "aa"}, {"b", "bb"}, {"c", "cc"}, {"d", "dd"}};
  std::string focusedId;
  std::vector<std::string> log;
  bool claimTab = false;
};

TEST_F(TabFocusTest, TabMovesToTheNextEnabledFieldInReadingOrderAndWrapsAround) {
  EXPECT_TRUE(key(tabKey));
  EXPECT_EQ(focusedId, "a") << "with none focused, Tab focuses the first";
  EXPECT_TRUE(key(tabKey));
  EXPECT_EQ(focusedId, "b");
  EXPECT_TRUE(key(tabKey));
  EXPECT_EQ(focusedId, "d") << "the disabled field is skipped";
  EXPECT_TRUE(key(tabKey));
  EXPECT_EQ(focusedId, "a") << "and after the last comes the first";
  EXPECT_EQ(log, (std::vector<std::string>{"+a", "-a", "+b", "-b", "+d", "-d", "+a"}))
      << "the field losing focus hears of it before the next gains it";
}

TEST_F(TabFocusTest, ShiftTabMovesBackwardsAndStartsFromTheLast) {
  EXPECT_TRUE(key(backtab));
  EXPECT_EQ(focusedId, "d");
  EXPECT_TRUE(key(backtab));
  EXPECT_EQ(focusedId, "b");
  EXPECT_TRUE(key(backtab));
  EXPECT_EQ(focusedId, "a");
  EXPECT_TRUE(key(backtab));
  EXPECT_EQ(focusedId, "d");
}

TEST_F(TabFocusTest, TheFieldTabbedIntoIsEditedAndSelectsAllWhenItAsks) {
  key(tabKey);
  EXPECT_TRUE(key(typed("!")));
  EXPECT_EQ(texts["a"], "aa!") << "the caret starts at the end";
  key(backtab);
  EXPECT_EQ(focusedId, "d");
  ASSERT_TRUE(focus.editing());
  EXPECT_EQ(focus.editing()->text, "dd");
  EXPECT_TRUE(focus.editing()->hasSelection());
  EXPECT_TRUE(key(typed("x")));
  EXPECT_EQ(texts["d"], "x");
  EXPECT_EQ(texts["a"], "aa!");
}

TEST_F(TabFocusTest, HandlersThatClaimTabKeepItAndModifiedTabPassesOn) {
  claimTab = true;
  EXPECT_TRUE(key(tabKey));
  EXPECT_EQ(focusedId, "");
  EXPECT_TRUE(log.empty());
  claimTab = false;
  EXPECT_FALSE(key({key::tab, key::command, "\t"}));
  EXPECT_FALSE(key({key::tab, key::option, "\t"}));
  EXPECT_EQ(focusedId, "");
}

TEST_F(TabFocusTest, ADisabledFocusedFieldIsLeftAndTabWithNoEnabledFieldPassesOn) {
  focusedId = "c";
  EXPECT_TRUE(key(tabKey));
  EXPECT_EQ(focusedId, "d");

  KeyboardFocus alone;
  std::string text;
  bool focused = false;
  const LayoutTree none =
      lay(VStack({TextField({"x", Binding<std::string>::to(text), Binding<bool>::to(focused)}).disabled(true)}),
          {100, 100});
  EXPECT_FALSE(alone.keyDown(none, tabKey));
  EXPECT_FALSE(focused);
  EXPECT_FALSE(alone.keyDown(lay(Text("no fields"), {100, 100}), tabKey));
}

TEST_F(TabFocusTest, TabLeavesTheOnlyEnabledFieldFocused) {
  KeyboardFocus single;
  std::string text = "t";
  bool focused = true;
  const LayoutTree laid = lay(TextField({"x", Binding<std::string>::to(text), Binding<bool>::to(focused)}), {100, 100});
  EXPECT_TRUE(single.keyDown(laid, tabKey));
  EXPECT_TRUE(focused);
}

// The same fields as KeyboardFocusTest, cutting, copying and pasting through a clipboard.
class ClipboardFocusTest : public KeyboardFocusTest {
 protected:
  ClipboardFocusTest() { focus = KeyboardFocus(&clipboard); }

  testing::InMemoryClipboard clipboard;
};

TEST_F(ClipboardFocusTest, PasteEditsTheFocusedFieldThroughItsBindingAndCutCopies) {
  click("note");  // selects all
  clipboard.setText("first\nsecond");
  EXPECT_TRUE(key({key::v, key::command, "v"}));
  EXPECT_EQ(note, "first second");
  EXPECT_TRUE(key({key::home, key::shift}));
  EXPECT_TRUE(key({key::x, key::command, "x"}));
  EXPECT_EQ(clipboard.text(), "first second");
  EXPECT_EQ(note, "");

  click("name");
  clipboard.setText("Marguerite");
  EXPECT_TRUE(key({key::v, key::command, "v"}));
  EXPECT_EQ(name, "PimM") << "the owner trims what it is given";
  EXPECT_EQ(focus.editing()->caret, 4u) << "the caret stays inside the trimmed text";
  EXPECT_TRUE(key({key::a, key::command, "a"}));
  EXPECT_TRUE(key({key::c, key::command, "c"}));
  EXPECT_EQ(clipboard.text(), "PimM");
  EXPECT_EQ(name, "PimM");
}

TEST_F(KeyboardFocusTest, WithoutAClipboardTheClipboardKeysPassOn) {
  click("name");
  EXPECT_FALSE(key({key::v, key::command, "v"}));
  EXPECT_EQ(name, "Pim");
}

}  // namespace
}  // namespace tovix::ui
