#include "ui/keyboard_focus.h"

#include <vector>

#include "ui/layout_node.h"
#include "ui/text_field.h"

namespace tovix::ui {

namespace {

struct FieldNode {
  const LayoutNode* node;
  const TextFieldLayout* field;
};

// Every text field in the tree, back to front.
std::vector<FieldNode> textFields(const LayoutTree& tree) {
  std::vector<FieldNode> fields;
  tree.root().forEachInDrawingOrder([&](const LayoutNode& node) {
    if (const TextFieldLayout* field = textFieldOf(node)) fields.push_back({&node, field});
  });
  return fields;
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
    editing_ = field.selectsAllOnFocus ? TextEditing::allSelected(std::move(text))
                                       : TextEditing::caretAtEnd(std::move(text));
  }
  return *editing_;
}

bool KeyboardFocus::keyDown(const LayoutTree& tree, const KeyEvent& event) {
  if (dispatchKeyDown(tree.root(), event)) return true;
  const TextFieldLayout* field = focusedField(tree);
  if (!field) {
    editing_.reset();
    return false;
  }
  TextEditing& editing = editingOf(*field);
  switch (applyKey(editing, event, field->multiline)) {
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
