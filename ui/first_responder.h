#pragma once

namespace tovix::ui {

// What holds a window's keyboard focus, as key routing needs to know it.
struct FirstResponder {
  // A text field (or another editable text view) takes the typed keys.
  bool isTextInput = false;
  // An input method is composing text in it.
  bool hasMarkedText = false;
  // The text input acts on Escape itself (a search field clears), so Escape
  // belongs to it rather than to the surface around it.
  bool handlesCancel = false;

  bool operator==(const FirstResponder&) const = default;
};

}  // namespace tovix::ui
