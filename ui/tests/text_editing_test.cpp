#include "ui/text_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/key_codes.h"
#include "ui/testing/in_memory_clipboard.h"

namespace tovix::ui {
namespace {

// An editing state written as text with `|` for the caret and `[` `]` around a
// selection whose caret is at the `]`: "ab|c", "[abc]".
TextEditing parse(std::string marked) {
  TextEditing e;
  for (char c : marked) {
    if (c == '|') {
      e.caret = e.anchor = e.text.size();
    } else if (c == '[') {
      e.anchor = e.text.size();
    } else if (c == ']') {
      e.caret = e.text.size();
    } else {
      e.text += c;
    }
  }
  return e;
}

std::string marked(const TextEditing& e) {
  std::string out = e.text;
  if (!e.hasSelection()) return out.insert(e.caret, "|");
  out.insert(std::max(e.caret, e.anchor), e.caret > e.anchor ? "]" : "[");
  return out.insert(std::min(e.caret, e.anchor), e.caret > e.anchor ? "[" : "]");
}

KeyEvent typed(std::string characters) { return {key::unknown, 0, std::move(characters)}; }

struct Case {
  std::string before;
  KeyEvent event;
  std::string after;
  KeyEdit result;
};

TEST(TextEditing, KeysEditTheTextAroundTheCaretAndSelection) {
  const std::vector<Case> cases = {
      {"ab|c", typed("X"), "abX|c", KeyEdit::edited},
      {"[abc]", typed("x"), "x|", KeyEdit::edited},
      {"a[bc]d", typed("é"), "aé|d", KeyEdit::edited},
      {"ab|c", {key::backspace}, "a|c", KeyEdit::edited},
      {"aé|c", {key::backspace}, "a|c", KeyEdit::edited},
      {"|abc", {key::backspace}, "|abc", KeyEdit::moved},
      {"a|éc", {key::forwardDelete}, "a|c", KeyEdit::edited},
      {"abc|", {key::forwardDelete}, "abc|", KeyEdit::moved},
      {"a[bc]d", {key::backspace}, "a|d", KeyEdit::edited},
      {"a[bc]d", {key::forwardDelete}, "a|d", KeyEdit::edited},
      {"aé|", {key::left}, "a|é", KeyEdit::moved},
      {"a|éb", {key::right}, "aé|b", KeyEdit::moved},
      {"|ab", {key::left}, "|ab", KeyEdit::moved},
      {"a[bc]d", {key::left}, "a|bcd", KeyEdit::moved},
      {"a[bc]d", {key::right}, "abc|d", KeyEdit::moved},
      {"ab|c", {key::left, key::shift}, "a]b[c", KeyEdit::moved},
      {"ab|c", {key::home}, "|abc", KeyEdit::moved},
      {"a|bc", {key::end, key::shift}, "a[bc]", KeyEdit::moved},
      {"ab|c", {key::a, key::command, "a"}, "[abc]", KeyEdit::moved},
      {"ab|c", {key::a, 0, "a"}, "aba|c", KeyEdit::edited},
      {"ab|c", {key::a, key::control, "\x01"}, "ab|c", KeyEdit::ignored},
      {"ab|c", {key::escape, 0, "\x1b"}, "ab|c", KeyEdit::ignored},
      {"ab|c", {key::tab, 0, "\t"}, "ab|c", KeyEdit::ignored},
      {"ab|c", {9, key::command, "v"}, "ab|c", KeyEdit::ignored},
      {"ab|c", {key::returnKey, 0, "\r"}, "ab|c", KeyEdit::submit},
      {"ab|c", {key::keypadEnter, 0, "\r"}, "ab|c", KeyEdit::submit},
  };
  for (const Case& c : cases) {
    TextEditing e = parse(c.before);
    EXPECT_EQ(applyKey(e, c.event, false), c.result) << c.before << " key " << c.event.keyCode;
    EXPECT_EQ(marked(e), c.after) << c.before << " key " << c.event.keyCode;
  }
}

TEST(TextEditing, ReturnBreaksTheLineInAMultilineField) {
  TextEditing e = parse("a[b]c");
  EXPECT_EQ(applyKey(e, {key::returnKey, 0, "\r"}, true), KeyEdit::edited);
  EXPECT_EQ(marked(e), "a\n|c");
}

TEST(TextEditing, AdoptingTheOwnersTextKeepsTheCaretInsideItOnACharacterBoundary) {
  TextEditing e = parse("[abcd]");
  e.adopt("ab");
  EXPECT_EQ(marked(e), "[ab]");
  e = parse("ab|cd");
  e.adopt("aéd");  // byte 2 is inside the é
  EXPECT_EQ(marked(e), "a|éd");
}

const KeyEvent paste{key::v, key::command, "v"};
const KeyEvent copy{key::c, key::command, "c"};
const KeyEvent cut{key::x, key::command, "x"};

TEST(TextEditing, PasteReplacesTheSelectionAndLeavesTheCaretAfterThePastedText) {
  testing::InMemoryClipboard clipboard("dé");
  TextEditing e = parse("a[bc]d");
  EXPECT_EQ(applyKey(e, paste, false, &clipboard), KeyEdit::edited);
  EXPECT_EQ(marked(e), "adé|d");
  e = parse("ab|");
  EXPECT_EQ(applyKey(e, paste, false, &clipboard), KeyEdit::edited);
  EXPECT_EQ(marked(e), "abdé|");

  testing::InMemoryClipboard empty;
  e = parse("a[bc]d");
  EXPECT_EQ(applyKey(e, paste, false, &empty), KeyEdit::moved) << "nothing to paste keeps the selection";
  EXPECT_EQ(marked(e), "a[bc]d");
}

TEST(TextEditing, PastingIntoASingleLineFieldTurnsLineBreaksIntoSpaces) {
  testing::InMemoryClipboard clipboard(
      "one\ntwo\r\nthree\rfour\xE2\x80\xA8"
      "five");
  TextEditing e = parse("[x]");
  EXPECT_EQ(applyKey(e, paste, false, &clipboard), KeyEdit::edited);
  EXPECT_EQ(marked(e), "one two three four five|");

  e = parse("|");
  EXPECT_EQ(applyKey(e, paste, true, &clipboard), KeyEdit::edited);
  EXPECT_EQ(marked(e), "one\ntwo\nthree\nfour\nfive|") << "an editor keeps them, as line feeds";
}

TEST(TextEditing, CopyAndCutPutTheSelectionOnTheClipboardAndDoNothingWithoutOne) {
  testing::InMemoryClipboard clipboard("kept");
  TextEditing e = parse("ab|c");
  EXPECT_EQ(applyKey(e, copy, false, &clipboard), KeyEdit::moved);
  EXPECT_EQ(applyKey(e, cut, false, &clipboard), KeyEdit::moved);
  EXPECT_EQ(marked(e), "ab|c");
  EXPECT_EQ(clipboard.text(), "kept");
  EXPECT_EQ(clipboard.writes(), 0);

  e = parse("a]bé[c");
  EXPECT_EQ(applyKey(e, copy, false, &clipboard), KeyEdit::moved);
  EXPECT_EQ(clipboard.text(), "bé");
  EXPECT_EQ(marked(e), "a]bé[c");
  EXPECT_EQ(applyKey(e, cut, false, &clipboard), KeyEdit::edited);
  EXPECT_EQ(clipboard.text(), "bé");
  EXPECT_EQ(marked(e), "a|c");
  EXPECT_EQ(applyKey(e, paste, false, &clipboard), KeyEdit::edited);
  EXPECT_EQ(marked(e), "abé|c");

  EXPECT_EQ(applyKey(e, {key::c, 0, "c"}, false, &clipboard), KeyEdit::edited) << "without Command, c is typed";
  EXPECT_EQ(marked(e), "abéc|c");
}

TEST(TextEditing, PastedBytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  testing::InMemoryClipboard clipboard(
      "a\xFF"
      "b\xC3");
  TextEditing e = parse("x|y");
  EXPECT_EQ(applyKey(e, paste, false, &clipboard), KeyEdit::edited);
  EXPECT_EQ(e.text, "xa" + fffd + "b" + fffd + "y");
  EXPECT_EQ(e.caret, 2 + 2 * fffd.size() + 1) << "the caret lands after the pasted text, on a boundary";
  EXPECT_EQ(applyKey(e, {key::backspace}, false), KeyEdit::edited);
  EXPECT_EQ(e.text, "xa" + fffd + "by") << "a replacement character deletes as one";
}

TEST(TextEditing, PastableTextDropsControlCharactersButTabs) {
  EXPECT_EQ(pastableText(std::string("a\0b\x1b[1m\tc\x7F", 10), false), "ab[1m\tc");
  EXPECT_EQ(pastableText("a\v\fb\xC2\x85"
                         "c\xE2\x80\xA9",
                         false),
            "a  b c ");
}

}  // namespace
}  // namespace tovix::ui
