#pragma once

#include "dashboard/doctor_view/connection_doctor_card_actions.h"
#include "dashboard/doctor_view/connection_doctor_card_model.h"
#include "ui/view.h"

namespace tovix::doctor {

// The leading end of the card's footer: the sent report's code with its copy
// button, or the control that opens the report for review, sending progress
// and the send error.
struct ConnectionDoctorReportArea {
  const ConnectionDoctorCardModel& model;
  const ConnectionDoctorCardActions& actions;

  ui::View view() const;
};

}  // namespace tovix::doctor
