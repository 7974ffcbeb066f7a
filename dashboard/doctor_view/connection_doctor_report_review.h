#pragma once

#include "dashboard/doctor_view/connection_doctor_card_actions.h"
#include "dashboard/doctor_view/connection_doctor_card_model.h"
#include "ui/view.h"

namespace tovix::doctor {

// The debug report exactly as it would leave the machine, read-only and
// scrollable, with Copy and, when a report address is set, Send.
struct ConnectionDoctorReportReview {
  static constexpr double textHeight = 180;

  const ConnectionDoctorCardModel& model;
  const ConnectionDoctorCardActions& actions;

  ui::View view() const;
};

}  // namespace tovix::doctor
