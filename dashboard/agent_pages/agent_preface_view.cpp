#include "dashboard/agent_pages/agent_preface_view.h"

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::agents {

using namespace dashboard;

ui::View AgentPrefaceView::view() const {
  const ui::View texts =
      ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                 {windowText(ui::Text(model.title), WindowType::rowName).foregroundColor(WindowColor::ink),
                  windowText(ui::Text(model.text), WindowType::small)
                      .foregroundColor(WindowColor::muted)
                      .lineLimit(std::nullopt)})
          .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()});
  const ui::View button = windowButton(
      {.role = WindowButtonRole::secondary, .size = WindowButtonSize::small},
      WindowButtonLabel{.title = model.actionTitle, .size = WindowButtonSize::small}.view(), model.perform);
  return ui::HStack({.spacing = 12}, {ui::Symbol("exclamationmark.circle")
                                          .font(ui::Font{"", 15, ui::FontWeight::semibold})
                                          .foregroundColor(WindowColor::ink),
                                      texts, button})
      .padding(14)
      .background(ui::RoundedRectangle(WindowRadius::item, true).foregroundColor(WindowColor::chip));
}

}  // namespace tovix::agents
