#pragma once

#include <memory>

#include "dashboard/agent_pages/agent_pages_store.h"
#include "store/agent_pages_services.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/diagnostics_module.h"
#include "store/doctor_module.h"
#include "store/focus_services.h"
#include "store/intake_module.h"
#include "store/sessions_module.h"

namespace tovix::store {

// The controllers behind the agents' pages, over the running server, the
// agents' health and the editor extension's status.
class AgentPagesModule : public AppStoreModule, private agents::AgentPagesStore {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    DiagnosticsModule& diagnostics;
    SessionsModule& sessions;
    FocusServices& focus;
    IntakeModule& intake;
    DoctorModule& doctor;
  };

  explicit AgentPagesModule(const Dependencies& dependencies);

  AgentPagesServices& services() { return services_; }

 private:
  diagnostics::AppHealthSnapshotStore& appHealthSnapshotStore() override { return doctor_.appHealth(); }
  const server::LocalServer& localServer() const override { return intake_.server(); }
  focus::IDEExtensionStatusStore& ideExtensionStatusStore() override { return focus_.ideExtensions(); }
  void clearHookHealthAlert(agents::AgentSource source) override { intake_.hookHealth().clearHookHealthAlert(source); }

  FocusServices& focus_;
  IntakeModule& intake_;
  DoctorModule& doctor_;
  AgentPagesServices services_;
};

}  // namespace tovix::store
