#include "dashboard/doctor_view/connection_doctor_card_model.h"

#include <algorithm>

namespace tovix::doctor {

namespace {

int countOf(const std::vector<agents::HookCheck>& rows, agents::HookCheck::Status status) {
  return static_cast<int>(std::ranges::count(rows, status, &agents::HookCheck::status));
}

std::string counted(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

const std::vector<agents::HookCheck>& ConnectionDoctorCardModel::results() const {
  static const std::vector<agents::HookCheck> none;
  return phase == Phase::results ? checks : none;
}

int ConnectionDoctorCardModel::errorCount() const { return countOf(results(), agents::HookCheck::Status::error); }

int ConnectionDoctorCardModel::warningCount() const { return countOf(results(), agents::HookCheck::Status::warning); }

bool ConnectionDoctorCardModel::hasIssues() const {
  return std::ranges::any_of(results(), [](const auto& row) { return row.status != agents::HookCheck::Status::ok; });
}

std::string ConnectionDoctorCardModel::summaryText() const {
  return counted(errorCount(), "error") + ", " + counted(warningCount(), "warning");
}

bool ConnectionDoctorCardModel::isBusy() const { return phase == Phase::running || isRepairing || isSendingReport; }

}  // namespace tovix::doctor
