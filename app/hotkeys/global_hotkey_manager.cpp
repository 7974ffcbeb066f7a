#include "app/hotkeys/global_hotkey_manager.h"

#include <utility>

#include "app/hotkeys/event_flags.h"
#include "platform/log.h"

namespace tovix::app {

namespace {

using apps::TovixSurfaceShortcutPolicy;
using apps::TovixSurfaceShortcutScope;
using Action = HotkeyEventDecider::KeyDown::Action;

// Written by earlier versions' permission flow; cleared so no stale state survives.
constexpr std::string_view kAccessibilityDeniedKey = "accessibilityDenied";
constexpr std::string_view kAccessibilityPromptShownKey = "accessibilityPromptShown";

constexpr int kPrimaryButton = 1;
constexpr int kSecondaryButton = 3;

void copy(Shortcut shortcut, std::atomic<std::int64_t>& keyCode, std::atomic<std::uint64_t>& modifiers) {
  keyCode = shortcut.keyCode;
  modifiers = shortcut.modifiers;
}

template <class... Args>
void run(const std::function<void(Args...)>& callback, Args... args) {
  if (callback) callback(args...);
}

}  // namespace

GlobalHotkeyManager::GlobalHotkeyManager(platform::Executor& main, const platform::Clock& clock,
                                         platform::Defaults& defaults, const KeyboardLayout& layout,
                                         platform::KeyboardTap& tap, platform::PointerIntentSource& pointerIntents)
    : main_(main),
      clock_(clock),
      defaults_(defaults),
      tap_(tap),
      pointerIntents_(pointerIntents),
      settings_(defaults, layout) {}

GlobalHotkeyManager::~GlobalHotkeyManager() {
  healthTimer_.cancel();
  pendingStart_.cancel();
  if (shared_.tapInstalled) tap_.remove();
}

void GlobalHotkeyManager::start() {
  sequence_.check();
  if (shared_.tapInstalled) return;
  pendingStart_.cancel();
  loadSettings();
  refreshLabels();

  if (tap_.install(tapHandlers())) {
    shared_.tapInstalled = true;
    setActive(true);
    tapRetryCount_ = 0;
    defaults_.remove(kAccessibilityDeniedKey);
    defaults_.remove(kAccessibilityPromptShownKey);
    updateGrabs();
    pointerPresses_ = pointerIntents_.pressed().connect([this](const platform::PointerPress& press) {
      if (press.button != kPrimaryButton && press.button != kSecondaryButton) return;
      post([this, at = press.at] { run(onSurfacePointerIntent, at); });
    });
    healthTimer_.cancel();
    healthTimer_ = main_.repeat(kHealthCheckInterval, whileAlive([this] { checkHealth(); }));
    platform::consoleLine("Global hotkey manager started (shortcut: " + labels_.focusToggleLabel + ")");
    return;
  }

  platform::consoleLine("Keyboard tap failed — retry=" + std::to_string(tapRetryCount_) + "/" +
                        std::to_string(kTapMaxRetries));
  setActive(false);
  if (tapRetryCount_ >= kTapMaxRetries) {
    platform::consoleLine("Keyboard tap failed after " + std::to_string(kTapMaxRetries) +
                          " retries — are key grabs available on this display?");
    return;
  }
  ++tapRetryCount_;
  scheduleStart();
}

void GlobalHotkeyManager::stop() {
  sequence_.check();
  healthTimer_.cancel();
  pendingStart_.cancel();
  removeTap();
  setActive(false);
  platform::consoleLine("Global hotkey manager stopped");
}

void GlobalHotkeyManager::requestAccessibilityPermission() {
  sequence_.check();
  defaults_.remove(kAccessibilityDeniedKey);
  defaults_.remove(kAccessibilityPromptShownKey);
  tapRetryCount_ = 0;
  if (!shared_.tapInstalled) scheduleStart();
}

void GlobalHotkeyManager::toggleFocus() {
  sequence_.check();
  if (!dashboard_) return;
  if (dashboard_->isDashboardVisible()) {
    dashboard_->closeDashboard();
  } else {
    dashboard_->showDashboard();
  }
}

void GlobalHotkeyManager::setSurfaceCommandRoute(const std::optional<apps::TovixSurfaceCommandRoute>& route) {
  sequence_.check();
  std::optional<std::string> previous = std::exchange(
      activeSurfaceCommandID_, route ? std::optional<std::string>(route->surfaceID) : std::nullopt);
  shared_.setActiveCommandSurfaceID(activeSurfaceCommandID_);

  TovixSurfaceShortcutPolicy policy = route ? route->shortcutPolicy : TovixSurfaceShortcutPolicy();
  shared_.surfaceCommandPolicyRaw = policy.rawValue();
  shared_.surfaceCommandIsModal = route && route->shortcutScope == TovixSurfaceShortcutScope::modal;
  shared_.surfaceCommandIsAttention = route && route->shortcutScope == TovixSurfaceShortcutScope::attention;

  if (!policy.contains(TovixSurfaceShortcutPolicy::appearanceGuard)) {
    shared_.cardAppearedAtTicks = 0;
  } else if (activeSurfaceCommandID_ != previous) {
    shared_.cardAppearedAtTicks = HotkeyEventDecider::ticks(clock_);
  }
  updateGrabs();
}

void GlobalHotkeyManager::setShortcut(std::int64_t keyCode, std::uint64_t modifiers) {
  sequence_.check();
  settings_.setShortcut({keyCode, modifiers});
  // What the settings read back, so the tap and a later start agree.
  copy(settings_.focusToggle(), shared_.keyCode, shared_.modifiersRaw);
  refreshLabels();
}

void GlobalHotkeyManager::setHideMascotShortcut(std::int64_t keyCode, std::uint64_t modifiers) {
  sequence_.check();
  settings_.setHideMascotShortcut({keyCode, modifiers});
  copy(settings_.hideMascot(), shared_.hideKeyCode, shared_.hideModifiersRaw);
  refreshLabels();
}

void GlobalHotkeyManager::refreshLabels() {
  sequence_.check();
  assign(labels_, ShortcutLabels::from(settings_));
  updateGrabs();
}

TovixSurfaceShortcutConfiguration GlobalHotkeyManager::surfaceShortcutConfiguration() const {
  sequence_.check();
  return shared_.surfaceShortcutConfiguration();
}

void GlobalHotkeyManager::overlayPanelBecameKey(std::int64_t windowNumber,
                                                std::optional<std::string> commandSurfaceID) {
  sequence_.check();
  if (commandSurfaceID) {
    shared_.setLocalCommandWindow(windowNumber, std::move(commandSurfaceID));
  } else {
    shared_.setLocalCommandWindow(std::nullopt, std::nullopt);
  }
}

void GlobalHotkeyManager::overlayPanelResignedKey(std::int64_t windowNumber) {
  sequence_.check();
  shared_.clearLocalCommandWindow(windowNumber);
}

void GlobalHotkeyManager::setSelectedButtonIndex(std::optional<std::int64_t> index) {
  sequence_.check();
  assign(selectedButtonIndex_, index);
}

void GlobalHotkeyManager::triggerConfirm() { assign(confirmTrigger_, confirmTrigger_ + 1); }

platform::KeyboardTap::Handlers GlobalHotkeyManager::tapHandlers() {
  return {
      .chordPressed =
          [this](platform::KeyChord chord) {
            HotkeyEventDecider::KeyDown decision = decider_.keyDown(chord);
            carryOut(decision);
            return decision.verdict;
          },
      // The key reaches the focused application anyway: only what goes with
      // passing it is carried out.
      .keyObserved =
          [this](platform::KeyChord chord) {
            HotkeyEventDecider::KeyDown decision = decider_.keyDown(chord);
            if (decision.verdict == platform::TapVerdict::pass) carryOut(decision);
          },
      .modifiersChanged =
          [this](std::uint64_t flags) {
            carryOut(decider_.modifiersChanged(flags));
            post([this, flags] { updateHeldModifiers(flags); });
          },
  };
}

void GlobalHotkeyManager::carryOut(const HotkeyEventDecider::KeyDown& decision) {
  switch (decision.action) {
    case Action::none:
      return;
    case Action::toggleFocus:
      return post([this] { run(onToggleFocus); });
    case Action::toggleHideMascot:
      return post([this] { run(onToggleHideMascot); });
    case Action::surfaceCommand:
      return post([this, command = *decision.command] { run(onSurfaceCommand, command); });
    case Action::externalKeyboardIntent:
      return post([this] { run(onExternalSurfaceKeyboardIntent); });
  }
}

void GlobalHotkeyManager::carryOut(HotkeyEventDecider::DoubleTap doubleTap) {
  switch (doubleTap) {
    case HotkeyEventDecider::DoubleTap::none:
      return;
    case HotkeyEventDecider::DoubleTap::confirm:
      return post([this] { run(onSurfaceCommand, apps::TovixSurfaceCommand::confirm()); });
    case HotkeyEventDecider::DoubleTap::openAppMenu:
      return post([this] { run(onAppMenuOpen); });
  }
}

void GlobalHotkeyManager::updateHeldModifiers(std::uint64_t flags) {
  assign(isCmdHeld_, event_flags::holdsAll(flags, shared_.digitModifierRaw));
  assign(isCardFocusModHeld_, event_flags::holdsAll(flags, shared_.cardFocusModifiersRaw));
  if (!isCmdHeld_) assign(selectedButtonIndex_, std::optional<std::int64_t>());
}

void GlobalHotkeyManager::loadSettings() {
  copy(settings_.focusToggle(), shared_.keyCode, shared_.modifiersRaw);
  copy(settings_.hideMascot(), shared_.hideKeyCode, shared_.hideModifiersRaw);
  shared_.doubleTapModifierRaw = settings_.doubleTapModifiers();

  shared_.cardShortcutsEnabled = settings_.cardShortcutsEnabled();
  shared_.digitModifierRaw = settings_.digitModifiers();
  copy(settings_.cardFocus(), shared_.cardFocusKeyCode, shared_.cardFocusModifiersRaw);
  copy(settings_.confirm(), shared_.confirmKeyCode, shared_.confirmModifiersRaw);
  copy(settings_.dismiss(), shared_.dismissKeyCode, shared_.dismissModifiersRaw);
  copy(settings_.expand(), shared_.expandKeyCode, shared_.expandModifiersRaw);
  copy(settings_.collapse(), shared_.collapseKeyCode, shared_.collapseModifiersRaw);
}

void GlobalHotkeyManager::updateGrabs() {
  if (shared_.tapInstalled) tap_.setGrabs(decider_.swallowableChords());
}

void GlobalHotkeyManager::checkHealth() {
  if (!shared_.tapInstalled || tap_.isEnabled()) return;
  platform::consoleLine("Keyboard tap was disabled - re-enabling");
  if (tap_.enable()) return;
  platform::consoleLine("Re-enable failed - reinstalling tap");
  removeTap();
  setActive(false);
  tapRetryCount_ = 0;
  start();
}

void GlobalHotkeyManager::removeTap() {
  pointerPresses_.disconnect();
  if (!shared_.tapInstalled) return;
  tap_.remove();
  shared_.tapInstalled = false;
}

void GlobalHotkeyManager::setActive(bool active) { assign(isActive_, active); }

void GlobalHotkeyManager::scheduleStart() {
  pendingStart_.cancel();
  pendingStart_ = main_.postAfter(kRetryDelay, whileAlive([this] { start(); }));
}

platform::Job GlobalHotkeyManager::whileAlive(std::function<void()> job) const {
  return [entry = lifetime_.entry(), job = std::move(job)] {
    if (entry.enter()) job();
  };
}

void GlobalHotkeyManager::post(std::function<void()> job) const { main_.post(whileAlive(std::move(job))); }

template <class T>
void GlobalHotkeyManager::assign(T& field, T value) {
  sequence_.check();
  if (field == value) return;
  field = std::move(value);
  changed_.emit();
}

}  // namespace tovix::app
