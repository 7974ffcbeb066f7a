#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dashboard/kit/window_text_style.h"
#include "dashboard/kit/window_type.h"
#include "ui/binding.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A single-line text input in the kit's look. With a `limit`, edits never
// leave more than that many characters and a count/limit counter shows, once
// the text is longer than `countFrom` (or, without it, once it is not empty).
struct WindowTextField {
  std::string placeholder;
  ui::Binding<std::string> text;
  std::optional<int> limit;
  std::optional<int> countFrom;
  WindowTextStyle style = WindowType::body;
  double height = 40;
  std::function<void()> onSubmit;
  ui::Binding<bool> isFocused = ui::Binding<bool>::constant(false);

  // Whether the counter shows for the current text.
  bool showsCounter() const;
  // `text` with the limit applied.
  std::string limited(std::string text) const;

  ui::View view() const;

 private:
  ui::View content(bool snapshot) const;
};

}  // namespace tovix::dashboard
