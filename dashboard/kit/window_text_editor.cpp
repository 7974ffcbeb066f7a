#include "dashboard/kit/window_text_editor.h"

#include <vector>

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_input_chrome.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/effects.h"
#include "ui/text_field.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

ui::View bodyText(const std::string& text, ui::Color color) {
  return windowText(ui::Text(text), WindowType::body).foregroundColor(color);
}

}  // namespace

ui::View WindowTextEditor::view() const {
  return ui::EnvironmentReader([editor = *this](const ui::Environment& e) {
    const std::string current = editor.text();
    std::vector<ui::View> layers;
    if (e[windowSnapshotMode]) {
      const bool empty = current.empty();
      layers.push_back(
          ui::fixedSize(bodyText(empty ? editor.placeholder : current, empty ? WindowColor::muted : WindowColor::ink),
                        false, true)
              .padding({10, 12, 10, 12}));
    } else {
      layers.push_back(windowText(ui::TextField({"", editor.text, editor.isFocused, {}, true}), WindowType::body)
                           .foregroundColor(WindowColor::ink)
                           .padding({10, 7, 10, 7}));
      if (current.empty()) layers.push_back(bodyText(editor.placeholder, WindowColor::muted).padding({10, 12, 10, 12}));
    }
    const ui::View input = ui::ZStack(ui::Alignment::topLeading(), std::move(layers))
                               .frame(ui::FlexibleFrame{.maxWidth = ui::infinity,
                                                        .minHeight = editor.minHeight,
                                                        .maxHeight = editor.maxHeight,
                                                        .alignment = ui::Alignment::topLeading()});
    return windowInputChrome(input, editor.isFocused());
  });
}

}  // namespace tovix::dashboard
