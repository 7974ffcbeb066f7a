#pragma once

#include <functional>
#include <string>

#include "ui/binding.h"
#include "ui/custom_layout.h"
#include "ui/view.h"

namespace tovix::ui {

// A platform text input: it shows `text`, or `placeholder` while the text is
// empty, and the drawing backend edits it in place. A single-line field takes
// the width offered and one line's height; an editor takes all the room offered.
struct TextFieldLayout final : Layout {
  std::string placeholder;
  Binding<std::string> text;
  Binding<bool> isFocused;
  std::function<void()> onSubmit;  // Return in a single-line field
  bool multiline = false;
  bool selectsAllOnFocus = false;  // gaining focus selects the whole text, so typing replaces it

  // What the user's edits, Return and focus changes do.
  void edit(std::string newText) const { text.set(std::move(newText)); }
  void submit() const {
    if (onSubmit) onSubmit();
  }
  void setFocused(bool focused) const { isFocused.set(focused); }

  Size sizeThatFits(ProposedSize proposal, const LayoutSubviews& subviews) const override;
  void placeSubviews(Rect bounds, ProposedSize proposal, const LayoutSubviews& subviews) const override;
};

struct TextFieldOptions {
  std::string placeholder;
  Binding<std::string> text;
  Binding<bool> isFocused = Binding<bool>::constant(false);
  std::function<void()> onSubmit;
  bool multiline = false;
  bool selectsAllOnFocus = false;
};

View TextField(TextFieldOptions options);

// The text input a laid-out view is, if it is one.
const TextFieldLayout* textFieldOf(const LayoutNode& node);

}  // namespace tovix::ui
