#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dashboard/doctor_view/connection_doctor_card_actions.h"
#include "dashboard/doctor_view/connection_doctor_card_model.h"
#include "diagnostics/window_action.h"
#include "diagnostics/window_analytics.h"
#include "doctor/connection_doctor.h"
#include "doctor/doctor_debug_report.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/task.h"
#include "ui/clipboard.h"
#include "ui/view.h"

namespace tovix::doctor {

// The connection doctor's modal: each showing builds a new doctor and runs
// it, the buttons repair and run again, and the debug report leaves the
// machine only after the user has reviewed it and pressed Send. Clicks go to
// the presenter through `clicked`. Main loop only.
class ConnectionDoctorView {
 public:
  using Clicked = std::function<void(diagnostics::WindowAction, diagnostics::WindowAnalytics::Extras)>;

  struct Services {
    platform::Executor& main;
    // A new doctor over the program's collaborators; none when it cannot be built.
    std::function<std::shared_ptr<ConnectionDoctor>()> makeDoctor;
    // The debug report of that doctor, which it must not outlive.
    std::function<std::unique_ptr<DoctorDebugReport>(const ConnectionDoctor&)> makeReport;
    // The last hook installation error of this run, for the report.
    std::function<std::optional<std::string>()> lastHookInstallError;
    ui::Clipboard& clipboard;
  };

  ConnectionDoctorView(Services services, std::function<void()> onClose, Clicked clicked);
  ~ConnectionDoctorView();
  ConnectionDoctorView(const ConnectionDoctorView&) = delete;
  ConnectionDoctorView& operator=(const ConnectionDoctorView&) = delete;

  // The modal came on screen: drops what an earlier showing left, builds a new
  // doctor and runs its checks.
  void shown();
  // The modal left the screen: its doctor, report code and flags go. Runs and
  // repairs under way finish on their own without touching a later showing.
  void hidden();

  ConnectionDoctorCardModel model() const;
  ConnectionDoctorCardActions actions();
  ui::View view();
  // Fires after anything the card shows changed.
  platform::Signal<>& changed() { return changed_; }

 private:
  struct Showing;

  // Each holds its showing until it ends.
  static platform::Task<void> runDiagnostics(std::shared_ptr<Showing> showing);
  static platform::Task<void> repairAll(std::shared_ptr<Showing> showing, Clicked clicked);
  static platform::Task<void> send(std::shared_ptr<Showing> showing);

  void run();
  void repair();
  void sendReport();
  void copyCode(const std::string& code);
  void reviewReport();
  void hideReport();
  void copyReport();

  Services services_;
  std::function<void()> onClose_;
  Clicked clicked_;
  std::shared_ptr<Showing> showing_;
  platform::ScopedConnection showingChanged_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"ConnectionDoctorView"};
};

}  // namespace tovix::doctor
