#include "ui/keyboard_focus.h"

#include <algorithm>
#include <vector>

#include "ui/key_codes.h"
#include "ui/layout_node.h"
#include "ui/text_field.h"

namespace tovix::ui {

namespace {

struct FieldNode {
  const LayoutNode* node;
  const TextFieldLayout* field;
};

// Every text field in the tree, back to front: containers before what they
// hold, children first to last (a background before what it is behind). Tab
// moves in this order.
std::vector<FieldNode> textFields(const LayoutTree& tree) {
  std::vector<FieldNode> fields;
  tree.root().forEachInDrawingOrder([&](const LayoutNode& node) {
    if (const TextFieldLayout* field = textFieldOf(node)) fields.push_back({&node, field});
  });
  return fields;
}

bool isFocusMove(const KeyEvent& event) {
  return event.keyCode == key::tab && (event.modifierFlags & (key::command | key::control | key::option)) == 0;
}

const TextFieldLayout* focusedField(const LayoutTree& tree) {
  for (const FieldNode& f : textFields(tree)) {
    if (f.field->isFocused()) return f.field;
  }
  return nullptr;
}

}  // namespace

TextEditing& KeyboardFocus::editingOf(const TextFieldLayout& field) {
  std::string text = field.text();
  // Focus came from elsewhere, or the owner rewrote the text since the last
  // key: start over as a fresh focus would.
  if (!editing_ || editing_->text != text) {
    editing_ =
        field.selectsAllOnFocus ? TextEditing::allSelected(std::move(text)) : TextEditing::caretAtEnd(std::move(text));
  }
  return *editing_;
}

bool KeyboardFocus::keyDown(const LayoutTree& tree, const KeyEvent& event) {
  if (dispatchKeyDown(tree.root(), event)) return true;
  if (isFocusMove(event)) return tab(tree, (event.modifierFlags & key::shift) == 0);
  const TextFieldLayout* field = focusedField(tree);
  if (!field) {
    editing_.reset();
    return false;
  }
  TextEditing& editing = editingOf(*field);
  switch (applyKey(editing, event, field->multiline, clipboard_)) {
    case KeyEdit::ignored:
      return false;
    case KeyEdit::edited:
      field->edit(editing.text);
      editing.adopt(field->text());
      return true;
    case KeyEdit::moved:
      return true;
    case KeyEdit::submit:
      field->submit();
      return true;
  }
  return false;
}

bool KeyboardFocus::tab(const LayoutTree& tree, bool forward) {
  const std::vector<FieldNode> fields = textFields(tree);
  const auto current = std::ranges::find_if(fields, [](const FieldNode& f) { return f.field->isFocused(); });
  // Searching from the focused field, or from just outside the ends when none is.
  const auto count = static_cast<std::ptrdiff_t>(fields.size());
  const std::ptrdiff_t from = current != fields.end() ? current - fields.begin() : forward ? -1 : count;
  const FieldNode* next = nullptr;
  for (std::ptrdiff_t step = 1; step <= count && !next; ++step) {
    const std::ptrdiff_t at = ((from + (forward ? step : -step)) % count + count) % count;
    if (!fields[at].node->disabled()) next = &fields[at];
  }
  if (!next) return false;
  if (next->field->isFocused()) return true;  // the only enabled field keeps focus
  // The field losing focus hears of it first, as with a click.
  for (const FieldNode& f : fields) {
    if (&f != next && f.field->isFocused()) f.field->setFocused(false);
  }
  next->field->setFocused(true);
  editing_.reset();
  editingOf(*next->field);  // a field that selects all on focus does so now
  return true;
}

bool KeyboardFocus::click(const LayoutTree& tree, Point at) {
  const std::vector<FieldNode> fields = textFields(tree);
  const FieldNode* clicked = nullptr;
  for (auto it = fields.rbegin(); it != fields.rend() && !clicked; ++it) {
    if (it->node->frame().contains(at)) clicked = &*it;
  }
  bool changed = false;
  for (const FieldNode& f : fields) {
    const bool focus = &f == clicked;
    if (f.field->isFocused() == focus) continue;
    f.field->setFocused(focus);
    changed = true;
  }
  if (changed) editing_.reset();
  if (clicked) editingOf(*clicked->field);  // a newly focused field selects all now if it asks to
  return changed;
}

}  // namespace tovix::ui
