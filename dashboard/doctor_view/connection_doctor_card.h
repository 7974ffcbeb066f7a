#pragma once

#include "dashboard/doctor_view/connection_doctor_card_actions.h"
#include "dashboard/doctor_view/connection_doctor_card_model.h"
#include "ui/view.h"

namespace tovix::doctor {

// The connection doctor's modal card: one row per check with its mark, the
// summary, the repair error, and a footer with the report, Repair All and Run.
// It keeps no state and only calls `actions`.
struct ConnectionDoctorCard {
  static constexpr double listHeight = 300;

  ConnectionDoctorCardModel model;
  ConnectionDoctorCardActions actions;

  ui::View view() const;

 private:
  ui::View body() const;
  ui::View results() const;
  ui::View summary() const;
  ui::View repairError(const std::string& message) const;
  std::vector<ui::View> footer() const;
};

}  // namespace tovix::doctor
