#include "store/connection_doctor_view_services.h"

#include "doctor/doctor_debug_report.h"
#include "store/hook_health.h"

namespace tovix::store {

doctor::ConnectionDoctorView::Services connectionDoctorViewServices(AppStore& store, platform::Executor& main,
                                                                    ui::Clipboard& clipboard) {
  return {.main = main,
          .makeDoctor = [&store] { return store.newConnectionDoctor(); },
          .makeReport =
              [&store](const doctor::ConnectionDoctor& doctor) {
                return std::make_unique<doctor::DoctorDebugReport>(store.makeDoctorDebugReport(doctor));
              },
          .lastHookInstallError = [&store] { return store.hookHealth().lastHookInstallError(); },
          .clipboard = clipboard};
}

}  // namespace tovix::store
