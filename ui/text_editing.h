#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/key_event.h"

namespace tovix::ui {

// A text being typed into: the caret and the other end of the selection, as
// byte offsets on UTF-8 character boundaries. No selection while they are equal.
struct TextEditing {
  std::string text;
  std::size_t caret = 0;
  std::size_t anchor = 0;

  static TextEditing caretAtEnd(std::string text);
  static TextEditing allSelected(std::string text);

  bool hasSelection() const { return caret != anchor; }
  std::string selectedText() const;
  // Takes `text` as the field now holds it (an owner may have trimmed what it
  // was given), keeping the caret and selection where they still fit.
  void adopt(std::string text);
};

class Clipboard;

enum class KeyEdit {
  ignored,  // the key means nothing to a text field
  edited,   // the text changed
  moved,    // the key was the field's but left the text as it was (the caret or selection may have moved)
  submit,   // Return in a single-line field
};

// What `event` does to `editing`: typed characters replace the selection,
// Backspace and Delete remove it or one character, Left/Right/Home/End move
// the caret (extending the selection with Shift), Command-A selects all, and
// Return submits a single-line field or types a line break in a multi-line one.
// With a clipboard, Command-V replaces the selection with the clipboard's text
// made pastable (see pastableText), Command-C copies the selection and
// Command-X copies and deletes it; copy and cut do nothing without a selection.
// Without one (null), those keys mean nothing to the field.
KeyEdit applyKey(TextEditing& editing, const KeyEvent& event, bool multiline, Clipboard* clipboard = nullptr);

// What pasting `text` types: valid UTF-8 (as platform::validUtf8 makes it) without the
// control characters typing refuses, Tab aside. Line breaks (CR LF, CR, LF,
// VT, FF, U+0085, U+2028, U+2029) become a space in a single-line field,
// which holds one line, and a line feed in a multi-line one.
std::string pastableText(std::string_view text, bool multiline);

}  // namespace tovix::ui
