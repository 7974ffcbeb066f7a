#include "dashboard/doctor_view/connection_doctor_report_review.h"

#include "dashboard/doctor_view/connection_doctor_controls.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_scroll.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::doctor {

using namespace dashboard;

ui::View ConnectionDoctorReportReview::view() const {
  const std::string report = model.reviewedReport.value_or("");
  const ui::View text =
      WindowScroll{.content = [report] {
                     return windowText(ui::Text(report), WindowType::monoSmall)
                         .foregroundColor(WindowColor::ink)
                         .padding(10)
                         .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::topLeading()});
                   }}
          .view()
          .frame(ui::FixedFrame{.height = textHeight})
          .background(ui::RoundedRectangle(WindowRadius::item, true).foregroundColor(WindowColor::chip));
  std::vector<ui::View> buttons{doctorSmallButton(
      WindowButtonRole::secondary,
      WindowButtonLabel{.title = "Copy", .systemImage = "doc.on.doc", .size = WindowButtonSize::small}.view(),
      actions.copyReport)};
  if (model.canSendReport) {
    buttons.push_back(doctorSmallButton(WindowButtonRole::primary,
                                        WindowButtonLabel{.title = "Send", .systemImage = "paperplane",
                                                          .size = WindowButtonSize::small}
                                            .view(),
                                        actions.sendReport)
                          .disabled(model.isSendingReport));
  } else {
    buttons.push_back(
        windowText(ui::Text("No report address is set, so this report can be copied but not sent."), WindowType::small)
            .foregroundColor(WindowColor::muted));
  }
  return ui::VStack(
      {.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
      {windowText(ui::Text("This is what would be sent. Nothing leaves this computer until you press Send."),
                  WindowType::small)
           .foregroundColor(WindowColor::muted),
       text, ui::HStack({.spacing = 8}, std::move(buttons))});
}

}  // namespace tovix::doctor
