#include "dashboard/doctor_view/connection_doctor_card.h"

#include "dashboard/doctor_view/connection_doctor_controls.h"
#include "dashboard/doctor_view/connection_doctor_report_area.h"
#include "dashboard/doctor_view/connection_doctor_report_review.h"
#include "dashboard/doctor_view/connection_doctor_status_mark.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_card_footer.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_modal_card.h"
#include "dashboard/kit/window_modal_header.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_readiness.h"
#include "dashboard/kit/window_row.h"
#include "dashboard/kit/window_scroll.h"
#include "dashboard/kit/window_spinner.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::doctor {

using namespace dashboard;
using Status = agents::HookCheck::Status;
using Phase = ConnectionDoctorCardModel::Phase;

namespace {

ui::View chipPanel(const ui::View& content) {
  return content.background(ui::RoundedRectangle(WindowRadius::item, true).foregroundColor(WindowColor::chip));
}

ui::View placeholder(const ui::View& mark, const std::string& text) {
  return chipPanel(
      ui::VStack({.spacing = 12},
                 {mark, windowText(ui::Text(text), WindowType::bodyStrong).foregroundColor(WindowColor::muted)})
          .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .minHeight = 200}));
}

ui::View checkRow(const agents::HookCheck& check, bool isFirst) {
  const ui::View texts =
      ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 1},
                 {windowText(ui::Text(check.name), WindowType::rowName).foregroundColor(WindowColor::ink),
                  windowText(ui::Text(check.message), WindowType::small)
                      .foregroundColor(check.status == Status::ok ? WindowColor::muted : WindowColor::ink)})
          .padding(ui::Edges::vertical(), 8)
          .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()});
  return WindowRow{
      .isFirst = isFirst, .minHeight = 50, .content = {ConnectionDoctorStatusMark{check.status}.view(), texts}}
      .view()
      .id(check.id);
}

}  // namespace

ui::View ConnectionDoctorCard::view() const {
  return WindowModalCard{
      .width = 520,
      .accent = WindowColor::orange,
      .content = {WindowModalHeader{"Connection Doctor", "Checks how your agents reach Tovix and fixes what it can",
                                    WindowArtName::plug, actions.close}
                      .view(),
                  body().padding(ui::Edge::top, 14),
                  WindowCardFooter{.divided = true, .spacing = 10, .content = footer()}.view().padding(ui::Edge::top,
                                                                                                       16)}}
      .view();
}

ui::View ConnectionDoctorCard::body() const {
  switch (model.phase) {
    case Phase::running:
      return placeholder(WindowSpinner{22, WindowColor::ink}.view(), "Running diagnostics...");
    case Phase::notRun:
      return placeholder(ui::Symbol("waveform.path.ecg")
                             .font(ui::Font{"", 28, ui::FontWeight::semibold})
                             .foregroundColor(WindowColor::muted),
                         "Click Run to start diagnostics");
    case Phase::results:
      break;
  }
  return results();
}

ui::View ConnectionDoctorCard::results() const {
  const auto& rows = model.results();
  std::vector<ui::View> pieces{
      WindowScroll{.fillsViewport = false,
                   .showsIndicators = true,
                   .content =
                       [rows] {
                         std::vector<ui::View> list;
                         for (std::size_t index = 0; index < rows.size(); ++index)
                           list.push_back(checkRow(rows[index], index == 0));
                         return ui::VStack({.spacing = 0}, std::move(list));
                       }}
          .view()
          .frame(ui::FixedFrame{.height = listHeight}),
      summary().padding(ui::Edge::top, 12)};
  if (model.repairError) pieces.push_back(repairError(*model.repairError).padding(ui::Edge::top, 10));
  if (model.reviewedReport)
    pieces.push_back(ConnectionDoctorReportReview{model, actions}.view().padding(ui::Edge::top, 12));
  return ui::VStack({.spacing = 0}, std::move(pieces));
}

ui::View ConnectionDoctorCard::summary() const {
  if (model.errorCount() == 0 && model.warningCount() == 0)
    return WindowReadiness{true, "All checks passed"}.view();
  return ui::HStack({.spacing = 8},
                    {ConnectionDoctorStatusMark{model.errorCount() > 0 ? Status::error : Status::warning}.view(),
                     windowText(ui::Text(model.summaryText()), WindowType::tag).foregroundColor(WindowColor::pink)});
}

ui::View ConnectionDoctorCard::repairError(const std::string& message) const {
  return chipPanel(
      ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                 {ui::HStack({.spacing = 6}, {doctorSymbol("exclamationmark.circle", 13),
                                              windowText(ui::Text("Repair could not finish:"), WindowType::tag)}),
                  windowText(ui::Text(message), WindowType::small)})
          .foregroundColor(WindowColor::ink)
          .padding(12)
          .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()}));
}

std::vector<ui::View> ConnectionDoctorCard::footer() const {
  std::vector<ui::View> items{ConnectionDoctorReportArea{model, actions}.view(), ui::Spacer(0)};
  const bool disabled = model.isBusy();
  if (model.hasIssues()) {
    const auto label = model.isRepairing ? DoctorButtonLabel{.text = "Repairing...", .spinnerSize = 14, .spacing = 8}
                                         : DoctorButtonLabel{"wrench.and.screwdriver", 14, "Repair All", {}, 8};
    items.push_back(doctorSmallButton(WindowButtonRole::primary, label.view(), actions.repair).disabled(disabled));
  }
  const bool hasResults = !model.results().empty();
  const auto role =
      hasResults || model.phase == Phase::running ? WindowButtonRole::secondary : WindowButtonRole::primary;
  items.push_back(doctorSmallButton(role,
                                    WindowButtonLabel{.title = hasResults ? "Re-run" : "Run Diagnostics",
                                                      .systemImage = "arrow.clockwise",
                                                      .size = WindowButtonSize::small}
                                        .view(),
                                    actions.run)
                      .disabled(disabled));
  return items;
}

}  // namespace tovix::doctor
