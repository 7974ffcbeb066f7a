#include "dashboard/doctor_view/connection_doctor_report_area.h"

#include "dashboard/doctor_view/connection_doctor_controls.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_readiness.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::doctor {

using namespace dashboard;

ui::View ConnectionDoctorReportArea::view() const {
  if (model.results().empty()) return ui::HStack({});
  if (model.reportCode) {
    auto codeStyle = WindowType::monoSmall;
    codeStyle.weight = ui::FontWeight::bold;
    const std::string code = *model.reportCode;
    return ui::HStack({.spacing = 6},
                      {WindowReadiness{true, "Report sent"}.view(),
                       windowText(ui::Text(code), codeStyle).foregroundColor(WindowColor::ink).lineLimit(1).fixedSize(),
                       doctorSmallButton(WindowButtonRole::icon, ui::Symbol("doc.on.doc"),
                                         [copy = actions.copyCode, code] { copy(code); })
                           .help("Copy the report code")
                           .accessibilityLabel("Copy the report code")});
  }
  const bool reviewing = model.reviewedReport.has_value();
  const auto label = model.isSendingReport ? DoctorButtonLabel{.text = "Sending...", .spinnerSize = 12}
                     : reviewing           ? DoctorButtonLabel{.symbol = "eye", .text = "Hide report"}
                                           : DoctorButtonLabel{.symbol = "eye", .text = "Review report..."};
  std::vector<ui::View> column{
      doctorSmallButton(WindowButtonRole::link, label.view(), reviewing ? actions.hideReport : actions.reviewReport)
          .disabled(model.isSendingReport)};
  if (model.reportError)
    column.push_back(windowText(ui::Text("Couldn't send that. Check your connection?"), WindowType::small)
                         .foregroundColor(WindowColor::pink));
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2}, std::move(column));
}

}  // namespace tovix::doctor
