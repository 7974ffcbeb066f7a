#include "ui/keyboard_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/key_codes.h"
#include "ui/query.h"
#include "ui/tests/ten_point_layout.h"
#include "ui/text_field.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

KeyEvent typed(std::string characters) { return {key::unknown, 0, std::move(characters)}; }

// Two single-line fields stacked in the middle of a 100-point window, the first trimming what it is given to four bytes, and an Escape handler.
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
  EXPECT_FALSE(key({key::tab, 0, "\t"})) << "keys a field has no use for pass on";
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

}  // namespace
}  // namespace tovix::ui
