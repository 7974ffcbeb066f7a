#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/builtin/work_with_me_system_app.h"
#include "apps/workwithme/work_flow.h"
#include "apps/workwithme/work_with_me_store.h"
#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_properties.h"
#include "mascot/library/owned_mascot_library.h"
#include "mascot/store/mascot_store.h"
#include "overlay/manager/overlay_manager.h"
#include "platform/clock.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/task.h"
#include "platform/uuid.h"
#include "store/active_mascot_selection.h"
#include "store/mascot_pause.h"

namespace tovix::store {

// What the menu-bar panel, the hotkey, the dashboard and the start-up sequence
// do to the desktop mascot: show or hide the overlay, pause and resume the
// mascot (with the work-with-me session it interrupted), start a flow, put an
// installed or owned mascot on the desk, and refresh the mascot lists behind a
// dashboard page. The user's own changes are recorded as
// "desktop_mascot_pause_changed". The overlay manager handed to an
// asynchronous operation must outlive it. Main thread only.
class MascotOverlayControls {
 public:
  using Track = std::function<void(diagnostics::AnalyticsEvent, const diagnostics::AnalyticsProperties&)>;
  using OverlayTask = std::function<platform::Task<void>(overlay::OverlayManager&)>;

  // The built-in work-with-me app, as far as the mascot's pause involves it.
  struct WorkWithMeApp {
    // Its session: whether one runs and whether it is paused.
    const apps::WorkWithMeStore& store;
    std::function<void(const std::string& reason)> pause;
    std::function<void(const std::string& reason)> resume;
    std::function<void(const apps::WorkFlow&, apps::WorkWithMeSystemApp::Entry)> start;
  };

  struct Dependencies {
    MascotPause& pause;
    ActiveMascotSelection& activeMascot;
    const mascot::MascotStore& mascots;
    const platform::Clock& clock;
    // The installed mascot with that id, its configuration upgraded (and the
    // library saved) when it needs it; none when no installed mascot has it.
    std::function<std::optional<mascot::SavedMascot>(const platform::Uuid&)> prepareForActivation;
    // Whether the start-up sequence has decided which mascot it shows.
    std::function<bool()> startupMascotResolved;
    // Brings the active mascot's identity in line with the configuration on screen.
    std::function<void(const std::optional<nlohmann::json>& visibleConfig)> syncActiveMascotIdentity;
    // Resolves the apps' mascot inputs again; nothing without the apps runtime's mascot control.
    std::function<void()> republishResolvedInputs;
    // Null while the app is absent.
    std::function<WorkWithMeApp*()> workWithMeApp;
    std::function<bool(const std::string& appId)> isAppPaused;
    std::function<void(const std::string& appId, const std::string& source)> resumeSystemApp;
    // The store creates the library on first use and keeps it; null while
    // there is none, which leaves nothing to refresh or install.
    std::function<mascot::OwnedMascotLibrary*()> ownedMascots;
    // The two halves of the owner-mascot check; run only with a library.
    OverlayTask refreshMascotNames;
    OverlayTask applyOwnerMascotUpdatesNow;
    Track track;
  };

  explicit MascotOverlayControls(Dependencies dependencies);
  MascotOverlayControls(const MascotOverlayControls&) = delete;
  MascotOverlayControls& operator=(const MascotOverlayControls&) = delete;

  // A mascot chosen before the start-up mascot was decided, waiting to be shown.
  const std::optional<platform::Uuid>& mascotPickedDuringStartup() const { return mascotPickedDuringStartup_; }
  // Fires after mascotPickedDuringStartup changed.
  platform::Signal<>& changed() { return changed_; }

  // Hides the overlay when it is on, shows it otherwise.
  void toggleMascotOverlay(overlay::OverlayManager& overlay, const std::string& source);
  // Shows the overlay unless it is on already; a snoozed overlay is shown afresh.
  void showMascotOverlay(overlay::OverlayManager& overlay, const std::string& source);
  // Pausing leaves the overlay as it is; a second pause and a resume while
  // not paused do nothing.
  void pauseMascot(const std::string& source);
  void resumeMascot(const std::string& source);
  // Resumes the mascot and the work-with-me app first when either is paused.
  void startWorkFlow(const apps::WorkFlow& flow, apps::WorkWithMeSystemApp::Entry entry);
  // Shows the installed mascot `id`; before the start-up mascot is decided,
  // only remembers it. An id that is not installed changes nothing.
  void useMascot(const platform::Uuid& id, overlay::OverlayManager& overlay, const std::string& reason);
  // Shows the mascot picked during start-up, once.
  void showMascotPickedDuringStartup(overlay::OverlayManager& overlay);
  // The installed record of the active mascot.
  const mascot::SavedMascot* activeSavedMascot() const;
  // Refreshes the owned mascots and, at the same time, runs the owner-mascot
  // check unless the library turns it down; ends when both have ended.
  platform::Task<void> refreshMascotsForWindow(mascot::OwnedMascotLibrary::RefreshReason reason,
                                               overlay::OverlayManager& overlay);
  // Installs an owned mascot and, once it is installed, uses it. Failures are
  // the caller's to show; without a library the answer is notReady.
  platform::Task<mascot::OwnedMascotInstallResult> installAndUseMascot(std::string resourceId,
                                                                       overlay::OverlayManager& overlay);

 private:
  void showOverlay(overlay::OverlayManager& overlay);
  platform::Task<void> runOwnerMascotCheckNow(mascot::OwnedMascotLibrary& library,
                                              mascot::OwnedMascotLibrary::RefreshReason reason,
                                              overlay::OverlayManager& overlay);
  void setMascotPickedDuringStartup(std::optional<platform::Uuid> id);
  void trackChange(const std::string& action, const std::string& source,
                   diagnostics::AnalyticsProperties extra = diagnostics::AnalyticsProperties::object());

  Dependencies deps_;
  std::optional<platform::Uuid> mascotPickedDuringStartup_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"MascotOverlayControls"};
};

}  // namespace tovix::store
