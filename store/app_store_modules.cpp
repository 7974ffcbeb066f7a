#include "store/app_store_modules.h"

#include "store/account_module.h"
#include "store/agent_pages_module.h"
#include "store/apps_module.h"
#include "store/control_module.h"
#include "store/diagnostics_module.h"
#include "store/doctor_module.h"
#include "store/focus_services.h"
#include "store/intake_module.h"
#include "store/lifecycle_module.h"
#include "store/mascot_module.h"
#include "store/sessions_module.h"
#include "store/settings_module.h"
#include "store/shortcuts_module.h"

namespace tovix::store {

AppStoreModules::AppStoreModules(const AppStoreSurroundings& s, const Operations& operations) {
  const auto& startRuntime = operations.startRuntimeForCurrentSetupGate;
  auto& overlay = overlaySeam_;
  // The list, in construction order.
  auto& settings = add<SettingsModule>(s);
  auto& diagnostics = add<DiagnosticsModule>(DiagnosticsModule::Dependencies{s, settings});
  auto& account = add<AccountModule>(AccountModule::Dependencies{s, settings, diagnostics, startRuntime});
  auto& sessions = add<SessionsModule>(SessionsModule::Dependencies{s, settings, account});
  auto& focus = add<FocusServices>(FocusServices::Surroundings{.main = s.main,
                                                               .background = s.background,
                                                               .clock = s.clock,
                                                               .paths = s.paths,
                                                               .environment = s.environment,
                                                               .resourceFolder = s.resourceFolder,
                                                               .appDefaults = settings.appDefaults(),
                                                               .processRunner = s.processRunner,
                                                               .http = s.http,
                                                               .windows = s.windows,
                                                               .sessions = sessions.sessions(),
                                                               .claudeAccounts = sessions.claudeAccounts(),
                                                               .analytics = diagnostics.analytics()});
  auto& intake = add<IntakeModule>(IntakeModule::Dependencies{s, settings, diagnostics, account, sessions, focus});
  auto& control = add<ControlModule>(ControlModule::Dependencies{s, settings, account, sessions, focus});
  auto& shortcuts = add<ShortcutsModule>(
      ShortcutsModule::Dependencies{s, settings, diagnostics, sessions, focus, control, overlay});
  auto& apps = add<AppsModule>(AppsModule::Dependencies{s, settings, diagnostics, account, sessions, intake, control,
                                                        shortcuts, overlay, startRuntime});
  add<MascotModule>(MascotModule::Dependencies{s, settings, diagnostics, account, apps});
  auto& doctor = add<DoctorModule>(
      DoctorModule::Dependencies{s, settings, diagnostics, account, sessions, intake, control, apps});
  add<AgentPagesModule>(AgentPagesModule::Dependencies{s, diagnostics, sessions, focus, intake, doctor});
  add<LifecycleModule>(
      LifecycleModule::Dependencies{s, settings, account, sessions, focus, shortcuts, operations.stopStore});
}

AppStoreModules::~AppStoreModules() {
  while (!modules_.empty()) modules_.pop_back();
}

void AppStoreModules::start() {
  for (const auto& module : modules_) module->start();
}

void AppStoreModules::stop() {
  for (auto module = modules_.rbegin(); module != modules_.rend(); ++module) (*module)->stop();
}

}  // namespace tovix::store
