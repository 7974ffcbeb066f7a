#include "dashboard/kit/window_text_field.h"

#include <vector>

#include "platform/user_characters.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_input_chrome.h"
#include "dashboard/kit/window_text.h"
#include "ui/text_field.h"
#include "ui/views.h"

namespace tovix::dashboard {

bool WindowTextField::showsCounter() const {
  if (!limit) return false;
  const std::string current = text();
  if (countFrom) return platform::characterCount(current) > static_cast<std::size_t>(*countFrom);
  return !current.empty();
}

std::string WindowTextField::limited(std::string newText) const {
  if (!limit || platform::characterCount(newText) <= static_cast<std::size_t>(*limit)) return newText;
  return platform::firstCharacters(newText, static_cast<std::size_t>(*limit));
}

ui::View WindowTextField::content(bool snapshot) const {
  const std::string current = text();
  if (snapshot) {
    const bool empty = current.empty();
    const ui::View shown = windowText(ui::Text(empty ? placeholder : current), style)
                               .foregroundColor(empty ? WindowColor::muted : WindowColor::ink)
                               .lineLimit(1);
    const ui::View caret = ui::Rectangle()
                               .foregroundColor(WindowColor::orange)
                               .frame(ui::FixedFrame{.width = 2, .height = 20})
                               .padding(ui::Edge::leading, 1);
    return ui::HStack({.spacing = 0}, {shown, caret});
  }
  ui::Binding<std::string> edited{text.get,
                                  [field = *this](std::string value) { field.text.set(field.limited(value)); }};
  return windowText(ui::TextField({placeholder, edited, isFocused, onSubmit}), style).foregroundColor(WindowColor::ink);
}

ui::View WindowTextField::view() const {
  return ui::EnvironmentReader([field = *this](const ui::Environment& e) {
    const bool snapshot = e[windowSnapshotMode];
    std::vector<ui::View> row{field.content(snapshot), ui::Spacer(0)};
    if (field.showsCounter()) {
      WindowTextStyle counter = WindowType::small;
      counter.weight = ui::FontWeight::medium;
      const std::string count =
          std::to_string(platform::characterCount(field.text())) + "/" + std::to_string(*field.limit);
      row.push_back(
          windowText(ui::Text(count), counter).foregroundColor(WindowColor::muted).padding(ui::Edge::leading, 8));
    }
    const ui::View input = ui::HStack({.spacing = 1}, std::move(row))
                               .padding(ui::Edges::horizontal(), 12)
                               .frame(ui::FixedFrame{.height = field.height});
    return windowInputChrome(input, field.isFocused() || snapshot);
  });
}

}  // namespace tovix::dashboard
