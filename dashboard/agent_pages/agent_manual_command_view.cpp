#include "dashboard/agent_pages/agent_manual_command_view.h"

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_section_label.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/shape.h"
#include "ui/views.h"

namespace tovix::agents {

using namespace dashboard;

ui::View AgentManualCommandView::view() const {
  const ui::View copyButton = windowButton({.role = WindowButtonRole::link, .size = WindowButtonSize::small},
                                           WindowButtonLabel{.title = model.copied ? "Copied" : "Copy",
                                                             .systemImage = model.copied ? "checkmark" : "doc.on.doc",
                                                             .size = WindowButtonSize::small}
                                               .view(),
                                           model.copy);
  const ui::Shape box{
      .kind = ui::ShapeKind::roundedRectangle, .cornerRadius = WindowRadius::control, .continuousCorners = true};
  const ui::View commandBox =
      ui::HStack({.spacing = 10},
                 {windowText(ui::Text(model.command), WindowType::monoSmall)
                      .foregroundColor(WindowColor::ink)
                      .lineLimit(1)
                      .truncationMode(ui::TruncationMode::middle)
                      .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()}),
                  copyButton})
          .padding(ui::Edges::horizontal(), 12)
          .frame(ui::FixedFrame{.height = 42})
          .background(ui::ShapeView(box).foregroundColor(WindowColor::chip))
          .overlay(ui::StrokeBorder(box, 1).foregroundColor(WindowColor::border));
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                    {WindowSectionLabel{.text = "Manual command", .divided = true}.view(),
                     windowText(ui::Text(model.text), WindowType::small)
                         .foregroundColor(WindowColor::muted)
                         .lineLimit(std::nullopt),
                     commandBox})
      .padding(ui::Edge::top, 12);
}

}  // namespace tovix::agents
