#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agents/installers/hook_check.h"

namespace tovix::doctor {

// What the connection doctor's card shows, rebuilt from the doctor and the
// view's own state on every render.
struct ConnectionDoctorCardModel {
  enum class Phase { results, notRun, running };

  Phase phase = Phase::running;
  // The doctor's rows, in its order; read only in `results`.
  std::vector<agents::HookCheck> checks;
  bool isRepairing = false;
  std::optional<std::string> repairError;
  std::optional<std::string> reportCode;
  bool isSendingReport = false;
  bool reportError = false;
  // The report as the user reviews it before anything leaves the machine;
  // none while the review is closed.
  std::optional<std::string> reviewedReport;
  // Whether a web-service address is set, so the report can be sent.
  bool canSendReport = false;

  // The rows in `results`, empty in the other phases.
  const std::vector<agents::HookCheck>& results() const;
  int errorCount() const;
  int warningCount() const;
  bool hasIssues() const;
  // "1 error, 2 warnings".
  std::string summaryText() const;
  // The Run and Repair All buttons wait for the run, repair or send under way.
  bool isBusy() const;
};

}  // namespace tovix::doctor
