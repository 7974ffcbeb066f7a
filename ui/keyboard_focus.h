#pragma once

#include <optional>

#include "ui/geometry.h"
#include "ui/key_event.h"
#include "ui/layout_tree.h"
#include "ui/text_editing.h"

namespace tovix::ui {

class Clipboard;
struct TextFieldLayout;

// Routes one window's keyboard into its laid-out tree. Key presses go to the
// key handlers frontmost first, and those none swallows edit the focused text
// field, if any, through its bindings. Clicks move focus between text fields,
// and so do Tab and Shift-Tab that no handler swallowed: to the next or
// previous enabled field in the tree's drawing order, wrapping
// around; with none focused, to the first or last. A field is focused while
// its isFocused binding reads true; the caret and selection live here, as the
// field has none of its own.
class KeyboardFocus {
 public:
  // With a clipboard, which must outlive this, focused fields cut, copy and
  // paste through it (see applyKey); without, those keys pass on.
  explicit KeyboardFocus(Clipboard* clipboard = nullptr) : clipboard_(clipboard) {}

  // True when a handler or the focused field used the press, or it moved focus.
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
  // Tab (forward) or Shift-Tab: false when the tree has no field to move to.
  bool tab(const LayoutTree& tree, bool forward);

  Clipboard* clipboard_;
  std::optional<TextEditing> editing_;
};

}  // namespace tovix::ui
