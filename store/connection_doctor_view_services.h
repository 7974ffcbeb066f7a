#pragma once

#include "dashboard/doctor_view/connection_doctor_view.h"
#include "store/app_store.h"

namespace tovix::store {

// What the doctor's card needs of the running program: a doctor made afresh
// for each look, its debug report and the launch's hook install error.
doctor::ConnectionDoctorView::Services connectionDoctorViewServices(AppStore& store, platform::Executor& main,
                                                                    ui::Clipboard& clipboard);

}  // namespace tovix::store
