#include "dashboard/kit/window_facts.h"

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_hairline.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

ui::View valueOf(const WindowFact& fact) {
  if (!fact.action) return windowText(ui::Text(fact.value), WindowType::rowName).foregroundColor(WindowColor::ink);
  const WindowButtonLabel label{fact.value, std::nullopt, "chevron.right", std::nullopt, WindowButtonSize::small};
  return windowButton({WindowButtonRole::link, WindowButtonSize::small, false}, label.view(), fact.action);
}

}  // namespace

ui::View WindowFacts::view() const {
  std::vector<ui::View> items;
  for (const WindowFact& fact : facts) {
    items.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
                               {windowText(ui::Text(fact.label), WindowType::meta).foregroundColor(WindowColor::muted),
                                valueOf(fact)})
                        .lineLimit(1));
  }
  return ui::VStack(
      {.alignment = ui::HorizontalAlignment::leading, .spacing = 0},
      {WindowHairline(), ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 28}, std::move(items))
                             .padding(ui::Edge::top, 12)});
}

}  // namespace tovix::dashboard
