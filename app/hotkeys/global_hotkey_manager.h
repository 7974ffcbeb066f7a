#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/hotkeys/dashboard_window_control.h"
#include "app/hotkeys/hotkey_event_decider.h"
#include "app/hotkeys/hotkey_shared_state.h"
#include "app/hotkeys/keyboard_layout.h"
#include "app/hotkeys/shortcut_labels.h"
#include "app/hotkeys/shortcut_settings.h"
#include "apps/surface_layout/tovix_surface_command.h"
#include "apps/surfaces/tovix_surface_command_route.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/keyboard_tap.h"
#include "platform/lifetime_guard.h"
#include "platform/pointer_intent_source.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::app {

// The application's desktop-wide shortcuts. Keeps one keyboard tap installed
// while started (retrying a failed install, checking it stays enabled),
// decides for every key press whether it is one of ours, and hands each
// recognised action to the callbacks the store and the control layer set.
//
// Main thread only, except the tap's handlers: they run on the tap's thread,
// read only `shared()`, and post every effect to the main loop.
class GlobalHotkeyManager {
 public:
  static constexpr int kTapMaxRetries = 3;
  static constexpr double kRetryDelay = 1.0;
  static constexpr double kHealthCheckInterval = 5.0;

  // `pointerIntents` feeds onSurfacePointerIntent while started.
  GlobalHotkeyManager(platform::Executor& main, const platform::Clock& clock, platform::Defaults& defaults,
                      const KeyboardLayout& layout, platform::KeyboardTap& tap,
                      platform::PointerIntentSource& pointerIntents);
  // Removes the tap, so its handlers never outlive the manager.
  ~GlobalHotkeyManager();
  GlobalHotkeyManager(const GlobalHotkeyManager&) = delete;
  GlobalHotkeyManager& operator=(const GlobalHotkeyManager&) = delete;

  // Loads the stored shortcuts and installs the tap; nothing while one is
  // installed. A failed install is tried again after a second, three times.
  void start();
  // Removes the tap and stops the health check and any pending retry.
  void stop();
  // Linux asks no permission for key grabs: forgets earlier failures and
  // starts a second later when no tap is installed.
  void requestAccessibilityPermission();
  // Closes the dashboard when it is shown, else shows it.
  void toggleFocus();
  // The surface that receives keyboard commands now; none without one.
  void setSurfaceCommandRoute(const std::optional<apps::TovixSurfaceCommandRoute>& route);

  // Store a global shortcut; the tap uses it from the next key press on.
  void setShortcut(std::int64_t keyCode, std::uint64_t modifiers);
  void setHideMascotShortcut(std::int64_t keyCode, std::uint64_t modifiers);
  // Recomputes the labels from the stored settings and the key grabs from
  // the shared state; the settings page calls it after writing a shortcut
  // into `shared()`.
  void refreshLabels();
  TovixSurfaceShortcutConfiguration surfaceShortcutConfiguration() const;

  // The overlay panels' host reports which of them is the key window; a panel
  // without key handling of its own has no `commandSurfaceID`.
  void overlayPanelBecameKey(std::int64_t windowNumber, std::optional<std::string> commandSurfaceID);
  void overlayPanelResignedKey(std::int64_t windowNumber);

  // Where toggleFocus reaches the dashboard; none makes it do nothing.
  void setDashboardWindowControl(DashboardWindowControl* dashboard) { dashboard_ = dashboard; }

  // Observable state; `changed()` fires after any of it changes value.
  bool isCmdHeld() const { return isCmdHeld_; }
  bool isCardFocusModHeld() const { return isCardFocusModHeld_; }
  const ShortcutLabels& labels() const { return labels_; }
  std::optional<std::int64_t> selectedButtonIndex() const { return selectedButtonIndex_; }
  void setSelectedButtonIndex(std::optional<std::int64_t> index);
  // Increased to ask the visible request card to confirm its choice.
  int confirmTrigger() const { return confirmTrigger_; }
  void triggerConfirm();
  // A tap is installed and enabled.
  bool isActive() const { return isActive_; }
  platform::Signal<>& changed() { return changed_; }

  const std::optional<std::string>& activeSurfaceCommandID() const { return activeSurfaceCommandID_; }
  int tapRetryCount() const { return tapRetryCount_; }
  // Read by the overlay panels' own key handlers; the settings page writes
  // its shortcut fields and `isRecording`.
  HotkeySharedState& shared() { return shared_; }

  // Run on the main loop; an unset callback makes its action do nothing.
  std::function<void()> onToggleFocus;
  // Opens the session switcher. No shortcut of the manager runs it yet; the
  // hotkey router sets it.
  std::function<void()> onSessionSwitcherOpen;
  std::function<void()> onToggleHideMascot;
  std::function<void()> onAppMenuOpen;
  std::function<void(apps::TovixSurfaceCommand)> onSurfaceCommand;
  std::function<void()> onExternalSurfaceKeyboardIntent;
  std::function<void(platform::ScreenLocation)> onSurfacePointerIntent;
  // Not run here: the overlay panels' own key handlers run it with a surface
  // id and treat true as handled.
  std::function<bool(apps::TovixSurfaceCommand, const std::string&)> onFocusedSurfaceCommand;

 private:
  platform::KeyboardTap::Handlers tapHandlers();
  void carryOut(const HotkeyEventDecider::KeyDown& decision);
  void carryOut(HotkeyEventDecider::DoubleTap doubleTap);
  void updateHeldModifiers(std::uint64_t flags);
  void loadSettings();
  void updateGrabs();
  void checkHealth();
  void removeTap();
  void setActive(bool active);
  void scheduleStart();
  // Runs `job` on the main loop unless the manager is gone by then.
  platform::Job whileAlive(std::function<void()> job) const;
  void post(std::function<void()> job) const;
  template <class T>
  void assign(T& field, T value);

  platform::Executor& main_;
  const platform::Clock& clock_;
  platform::Defaults& defaults_;
  platform::KeyboardTap& tap_;
  platform::PointerIntentSource& pointerIntents_;
  ShortcutSettings settings_;
  HotkeySharedState shared_;
  HotkeyEventDecider decider_{shared_, clock_};
  DashboardWindowControl* dashboard_ = nullptr;

  bool isCmdHeld_ = false;
  bool isCardFocusModHeld_ = false;
  ShortcutLabels labels_;
  std::optional<std::int64_t> selectedButtonIndex_;
  int confirmTrigger_ = 0;
  bool isActive_ = false;
  platform::Signal<> changed_;

  std::optional<std::string> activeSurfaceCommandID_;
  int tapRetryCount_ = 0;
  platform::TimerHandle healthTimer_;
  platform::TimerHandle pendingStart_;
  platform::ScopedConnection pointerPresses_;
  platform::SequenceChecker sequence_{"GlobalHotkeyManager"};
  // Entered by everything that may run after the manager is gone.
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::app
