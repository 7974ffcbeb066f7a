#pragma once

#include <optional>

#include "ui/geometry.h"
#include "ui/key_event.h"
#include "ui/layout_tree.h"
#include "ui/text_editing.h"

namespace tovix::ui {

struct TextFieldLayout;

// Routes one window's keyboard into its laid-out tree. Key presses go to the
// key handlers frontmost first, and those none swallows edit the focused text
// field, if any, through its bindings. Clicks move focus between text fields.
// A field is focused while its isFocused binding reads true; the caret and
// selection live here, as the field has none of its own.
class KeyboardFocus {
 public:
  // True when a handler or the focused field used the press.
  bool keyDown(const LayoutTree& tree, const KeyEvent& event);
  // A click at `at`, in window coordinates: focuses the topmost text field
  // there and unfocuses the others; a click outside every field unfocuses
  // them all. True when a field's focus changed.
  bool click(const LayoutTree& tree, Point at);

  // The focused field's caret and selection; nullopt before it was typed
  // into or clicked, or when no field is focused.
  const std::optional<TextEditing>& editing() const { return editing_; }

 private:
  TextEditing& editingOf(const TextFieldLayout& field);

  std::optional<TextEditing> editing_;
};

}  // namespace tovix::ui
