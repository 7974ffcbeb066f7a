#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/sessions/session_switcher_store.h"
#include "app/hotkeys/global_hotkey_manager.h"
#include "apps/surface_layout/tovix_surface_command.h"
#include "apps/surfaces/tovix_surface_command_registry.h"
#include "control/surface/control_focus_surface.h"
#include "control/surface/control_interaction_surface.h"
#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_properties.h"
#include "focus/control_session_surface.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/uuid.h"

namespace tovix::focus {

// Connects the global shortcuts to the control layer: opens, moves, confirms
// and closes the session switcher, jumps to the agent on the focus shortcut,
// handles the keyboard commands of the switcher, request card and toast
// surfaces, and keeps the switcher and the hotkey manager's session count in
// step with the sessions. Every closure and handler it hands out does
// nothing once it is gone. Main thread only.
class ControlHotkeyRouter final {
 public:
  // What the router asks of the overlay that draws the switcher and the
  // expanded request and ask panels.
  struct OverlayCallbacks {
    // Shows the top request's expanded panel; hides it when it shows.
    std::function<void()> showExpandedRequest;
    std::function<void(const platform::Uuid& interactionId)> showExpandedAsk;
    std::function<void()> showSessionSwitcher;
    // Lays the switcher out again after its rows or highlight changed.
    std::function<void()> updateSessionSwitcher;
    std::function<void()> dismissSessionSwitcher;
    // An expanded request or ask panel shows.
    std::function<bool()> isExpandedInteractionActive;
  };

  using Track = std::function<void(diagnostics::AnalyticsEvent, const diagnostics::AnalyticsProperties&)>;

  struct Dependencies {
    app::GlobalHotkeyManager& hotkeyManager;
    agents::SessionSwitcherStore& sessionSwitcherStore;
    const ControlSessionSurface& sessionSurface;
    control::ControlInteractionSurface& interactionSurface;
    // A focus surface for one jump; none without the control layer.
    std::function<std::optional<control::ControlFocusSurface>()> focusSurface;
    OverlayCallbacks callbacks;
    Track track;
    // Runs `answer` with the answer it gives attributed to a shortcut on the
    // mascot card, and restores the previous attribution afterwards.
    std::function<void(const std::function<void()>& answer)> answerAsShortcutOnMascotCard;
  };

  // Everything referenced must outlive the router's use.
  static std::shared_ptr<ControlHotkeyRouter> make(Dependencies dependencies);
  ControlHotkeyRouter(const ControlHotkeyRouter&) = delete;
  ControlHotkeyRouter& operator=(const ControlHotkeyRouter&) = delete;

  // Sets the switcher's click and auto-dismiss callbacks and the hotkey
  // manager's switcher and focus shortcuts.
  void wire();
  // The session switcher's, the request card's and the toast's command
  // handlers, in that order.
  std::vector<apps::TovixSurfaceCommandRegistration> surfaceCommandRegistrations();

  // Each returns whether it consumed the command.
  bool handleSessionSwitcherCommand(const apps::TovixSurfaceCommand& command);
  bool handleInteractionCommand(const apps::TovixSurfaceCommand& command);
  bool handleToastCommand(const apps::TovixSurfaceCommand& command);
  // Publishes the number of switcher rows and refreshes an open switcher,
  // or closes it when fewer than two rows are left.
  void handleSessionPhasesChanged();

 private:
  explicit ControlHotkeyRouter(Dependencies dependencies) : d_(std::move(dependencies)) {}

  // Wraps a member so that it does nothing, or answers false, once the
  // router is gone.
  template <class Result, class... Args>
  std::function<Result(Args...)> whileAlive(Result (ControlHotkeyRouter::*member)(Args...));

  void confirmSwitcherChoice(const std::string& sessionId);
  void openSessionSwitcher();
  void toggleFocusShortcut();
  void autoDismissed();
  // Focuses the highlighted session of an open switcher; hides it in any case.
  void confirmSelection();
  void focusCurrentTarget(control::AgentJumpSurface surface);
  void toggleSelectedButton(std::int64_t index);
  void expandTopTarget();
  void trackSessionSwitcherConfirmed(std::int64_t sessionCount, std::int64_t selectedIndex,
                                     const char* selectionMethod);
  void trackShownSelection(const char* selectionMethod);

  Dependencies d_;
  platform::SequenceChecker sequence_{"ControlHotkeyRouter"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::focus
