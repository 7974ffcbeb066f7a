#include "ui/text_editing.h"

#include <algorithm>

#include "platform/text.h"
#include "ui/clipboard.h"
#include "ui/key_codes.h"

namespace tovix::ui {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t previousBoundary(const std::string& text, std::size_t at) {
  if (at == 0) return 0;
  do --at;
  while (at > 0 && isContinuationByte(text[at]));
  return at;
}

std::size_t nextBoundary(const std::string& text, std::size_t at) {
  if (at >= text.size()) return text.size();
  do ++at;
  while (at < text.size() && isContinuationByte(text[at]));
  return at;
}

// Control characters (Tab, Escape, Backspace, what Control-letter presses
// report) type nothing into a field.
bool typesText(const std::string& characters) {
  return !characters.empty() && std::ranges::none_of(characters, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

void replaceSelection(TextEditing& e, const std::string& with) {
  const std::size_t from = std::min(e.caret, e.anchor);
  const std::size_t to = std::max(e.caret, e.anchor);
  e.text.replace(from, to - from, with);
  e.caret = e.anchor = from + with.size();
}

KeyEdit moveCaret(TextEditing& e, std::size_t to, bool extend) {
  e.caret = to;
  if (!extend) e.anchor = to;
  return KeyEdit::moved;
}

// Command-C, -X and -V, with the clipboard they need.
KeyEdit applyClipboardKey(TextEditing& e, int keyCode, bool multiline, Clipboard& clipboard) {
  if (keyCode == key::v) {
    const std::string pasted = pastableText(clipboard.text(), multiline);
    if (pasted.empty()) return KeyEdit::moved;
    replaceSelection(e, pasted);
    return KeyEdit::edited;
  }
  if (!e.hasSelection()) return KeyEdit::moved;
  clipboard.setText(e.selectedText());
  if (keyCode == key::c) return KeyEdit::moved;
  replaceSelection(e, "");
  return KeyEdit::edited;
}

// The length of the line break at the start of `text`; 0 when there is none.
std::size_t lineBreakLength(std::string_view text) {
  if (text.starts_with("\r\n")) return 2;
  if (text.front() == '\n' || text.front() == '\r' || text.front() == '\v' || text.front() == '\f') return 1;
  for (std::string_view separator : {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
    if (text.starts_with(separator)) return separator.size();
  }
  return 0;
}

}  // namespace

std::string pastableText(std::string_view text, bool multiline) {
  const std::string valid = platform::validUtf8(text);
  std::string out;
  out.reserve(valid.size());
  for (std::string_view rest = valid; !rest.empty();) {
    if (const std::size_t lineBreak = lineBreakLength(rest)) {
      out += multiline ? '\n' : ' ';
      rest.remove_prefix(lineBreak);
      continue;
    }
    const auto byte = static_cast<unsigned char>(rest.front());
    if ((byte >= 0x20 && byte != 0x7F) || byte == '\t') out += rest.front();
    rest.remove_prefix(1);
  }
  return out;
}

std::string TextEditing::selectedText() const {
  const std::size_t from = std::min(caret, anchor);
  return text.substr(from, std::max(caret, anchor) - from);
}

TextEditing TextEditing::caretAtEnd(std::string text) {
  const std::size_t end = text.size();
  return {std::move(text), end, end};
}

TextEditing TextEditing::allSelected(std::string text) {
  const std::size_t end = text.size();
  return {std::move(text), end, 0};
}

void TextEditing::adopt(std::string newText) {
  text = std::move(newText);
  const auto fit = [this](std::size_t at) {
    at = std::min(at, text.size());
    while (at > 0 && at < text.size() && isContinuationByte(text[at])) --at;
    return at;
  };
  caret = fit(caret);
  anchor = fit(anchor);
}

KeyEdit applyKey(TextEditing& e, const KeyEvent& event, bool multiline, Clipboard* clipboard) {
  const bool shortcut = (event.modifierFlags & (key::command | key::control)) != 0;
  const bool extend = (event.modifierFlags & key::shift) != 0;
  const std::size_t from = std::min(e.caret, e.anchor);
  const std::size_t to = std::max(e.caret, e.anchor);

  switch (event.keyCode) {
    case key::returnKey:
    case key::keypadEnter:
      if (!multiline) return KeyEdit::submit;
      if (shortcut) return KeyEdit::ignored;
      replaceSelection(e, "\n");
      return KeyEdit::edited;
    case key::backspace:
    case key::forwardDelete:
      if (!e.hasSelection()) {
        const bool back = event.keyCode == key::backspace;
        const std::size_t other = back ? previousBoundary(e.text, e.caret) : nextBoundary(e.text, e.caret);
        if (other == e.caret) return KeyEdit::moved;  // at the edge: nothing to delete, but the key is the field's
        e.anchor = other;
      }
      replaceSelection(e, "");
      return KeyEdit::edited;
    case key::left:
      if (e.hasSelection() && !extend) return moveCaret(e, from, false);
      return moveCaret(e, previousBoundary(e.text, e.caret), extend);
    case key::right:
      if (e.hasSelection() && !extend) return moveCaret(e, to, false);
      return moveCaret(e, nextBoundary(e.text, e.caret), extend);
    case key::home:
      return moveCaret(e, 0, extend);
    case key::end:
      return moveCaret(e, e.text.size(), extend);
    case key::a:
      if ((event.modifierFlags & key::command) != 0) {
        e = TextEditing::allSelected(std::move(e.text));
        return KeyEdit::moved;
      }
      break;
    case key::c:
    case key::x:
    case key::v:
      if ((event.modifierFlags & key::command) != 0 && clipboard) {
        return applyClipboardKey(e, event.keyCode, multiline, *clipboard);
      }
      break;
    default:
      break;
  }
  if (shortcut || !typesText(event.characters)) return KeyEdit::ignored;
  replaceSelection(e, event.characters);
  return KeyEdit::edited;
}

}  // namespace tovix::ui
