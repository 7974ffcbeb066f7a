#include "dashboard/doctor_view/connection_doctor_view.h"

#include <algorithm>

#include "dashboard/doctor_view/connection_doctor_card.h"
#include "platform/task.h"

namespace tovix::doctor {

using diagnostics::WindowAction;
using diagnostics::WindowActionKey;
using Phase = ConnectionDoctorCardModel::Phase;

// What one showing of the modal holds. Operations keep it alive until they
// end, so the doctor and its report outlive every run, repair and send.
struct ConnectionDoctorView::Showing {
  std::shared_ptr<ConnectionDoctor> doctor;
  std::unique_ptr<DoctorDebugReport> report;
  platform::ScopedConnection doctorChanged;
  // Until the run started on showing begins, the card shows it as running.
  bool opening = true;
  // The report the user reviews and, on Send, sends as it is.
  std::optional<nlohmann::json> reviewed;
  std::optional<std::string> reportCode;
  bool isSendingReport = false;
  bool reportError = false;
  platform::Signal<> changed;

  // A run or a repair makes the earlier report stale.
  void forgetReport() {
    reportCode.reset();
    reportError = false;
    reviewed.reset();
    changed.emit();
  }
};

namespace {

std::string repairOutcome(const ConnectionDoctor& doctor) {
  if (doctor.repairError()) return "error";
  const bool failing = std::ranges::any_of(
      doctor.checks(), [](const auto& row) { return row.status != agents::HookCheck::Status::ok; });
  return failing ? "still_failing" : "fixed";
}

}  // namespace

platform::Task<void> ConnectionDoctorView::runDiagnostics(std::shared_ptr<Showing> showing) {
  showing->opening = false;
  showing->forgetReport();
  co_await showing->doctor->runDiagnostics();
}

platform::Task<void> ConnectionDoctorView::repairAll(std::shared_ptr<Showing> showing, Clicked clicked) {
  showing->forgetReport();
  co_await showing->doctor->repairAll();
  clicked(WindowAction::doctorRepair, {{WindowActionKey::result, repairOutcome(*showing->doctor)}});
}

platform::Task<void> ConnectionDoctorView::send(std::shared_ptr<Showing> showing) {
  // The flag is the only guard against a second send while one is in flight.
  if (showing->isSendingReport || !showing->reviewed || !showing->report->canSend()) co_return;
  showing->isSendingReport = true;
  showing->reportError = false;
  showing->changed.emit();
  const auto result = co_await showing->report->send(*showing->reviewed);
  showing->isSendingReport = false;
  if (result.shortCode) {
    showing->reportCode = result.shortCode;
    showing->reviewed.reset();
  } else {
    showing->reportError = true;
  }
  showing->changed.emit();
}

ConnectionDoctorView::ConnectionDoctorView(Services services, std::function<void()> onClose, Clicked clicked)
    : services_(std::move(services)), onClose_(std::move(onClose)), clicked_(std::move(clicked)) {}

ConnectionDoctorView::~ConnectionDoctorView() = default;

void ConnectionDoctorView::shown() {
  sequence_.check();
  showing_ = std::make_shared<Showing>();
  showingChanged_ = showing_->changed.connect([this] { changed_.emit(); });
  showing_->doctor = services_.makeDoctor();
  if (showing_->doctor) {
    showing_->report = services_.makeReport(*showing_->doctor);
    showing_->doctorChanged =
        showing_->doctor->changed().connect([showing = std::weak_ptr(showing_)] {
          if (auto alive = showing.lock()) alive->changed.emit();
        });
    platform::spawn(services_.main, runDiagnostics(showing_));
  }
  changed_.emit();
}

void ConnectionDoctorView::hidden() {
  sequence_.check();
  showingChanged_.disconnect();
  showing_.reset();
  changed_.emit();
}

ConnectionDoctorCardModel ConnectionDoctorView::model() const {
  sequence_.check();
  ConnectionDoctorCardModel model;
  if (!showing_ || !showing_->doctor) return model;
  const auto& doctor = *showing_->doctor;
  model.phase = showing_->opening || doctor.isRunning() ? Phase::running
                : doctor.checks().empty()               ? Phase::notRun
                                                        : Phase::results;
  if (model.phase == Phase::results) model.checks = doctor.checks();
  model.isRepairing = doctor.isRepairing();
  model.repairError = doctor.repairError();
  model.reportCode = showing_->reportCode;
  model.isSendingReport = showing_->isSendingReport;
  model.reportError = showing_->reportError;
  if (showing_->reviewed) model.reviewedReport = DoctorDebugReport::text(*showing_->reviewed);
  model.canSendReport = showing_->report->canSend();
  return model;
}

ConnectionDoctorCardActions ConnectionDoctorView::actions() {
  sequence_.check();
  return {.close = [this] { onClose_(); },
          .repair = [this] { repair(); },
          .run = [this] { run(); },
          .sendReport = [this] { sendReport(); },
          .copyCode = [this](const std::string& code) { copyCode(code); },
          .reviewReport = [this] { reviewReport(); },
          .hideReport = [this] { hideReport(); },
          .copyReport = [this] { copyReport(); }};
}

ui::View ConnectionDoctorView::view() { return ConnectionDoctorCard{model(), actions()}.view(); }

void ConnectionDoctorView::run() {
  if (!showing_ || !showing_->doctor) return;
  platform::spawn(services_.main, runDiagnostics(showing_));
  clicked_(WindowAction::doctorRerun, {});
}

void ConnectionDoctorView::repair() {
  if (!showing_ || !showing_->doctor) return;
  platform::spawn(services_.main, repairAll(showing_, clicked_));
}

void ConnectionDoctorView::sendReport() {
  if (!showing_ || !showing_->doctor) return;
  platform::spawn(services_.main, send(showing_));
}

void ConnectionDoctorView::copyCode(const std::string& code) {
  services_.clipboard.setText(code);
  clicked_(WindowAction::copyDoctorCode, {});
}

void ConnectionDoctorView::reviewReport() {
  if (!showing_ || !showing_->doctor) return;
  showing_->reviewed = showing_->report->build(services_.lastHookInstallError());
  showing_->changed.emit();
}

void ConnectionDoctorView::hideReport() {
  if (!showing_ || !showing_->reviewed) return;
  showing_->reviewed.reset();
  showing_->changed.emit();
}

void ConnectionDoctorView::copyReport() {
  if (showing_ && showing_->reviewed) services_.clipboard.setText(DoctorDebugReport::text(*showing_->reviewed));
}

}  // namespace tovix::doctor
