#include "app/hotkeys/hotkey_shared_state.h"

namespace tovix::app {

TovixSurfaceShortcutConfiguration HotkeySharedState::surfaceShortcutConfiguration() const {
  return {
      .cardShortcutsEnabled = cardShortcutsEnabled.load(),
      .reverseModifierRaw = event_flags::shift,
      .digitModifierRaw = digitModifierRaw.load(),
      .cardFocusKeyCode = cardFocusKeyCode.load(),
      .cardFocusModifiersRaw = cardFocusModifiersRaw.load(),
      .confirmKeyCode = confirmKeyCode.load(),
      .confirmModifiersRaw = confirmModifiersRaw.load(),
      .dismissKeyCode = dismissKeyCode.load(),
      .dismissModifiersRaw = dismissModifiersRaw.load(),
      .expandKeyCode = expandKeyCode.load(),
      .expandModifiersRaw = expandModifiersRaw.load(),
      .collapseKeyCode = collapseKeyCode.load(),
      .collapseModifiersRaw = collapseModifiersRaw.load(),
  };
}

void HotkeySharedState::setLocalCommandWindow(std::optional<std::int64_t> windowNumber,
                                              std::optional<std::string> surfaceID) {
  std::lock_guard lock(localCommandWindowLock_);
  localCommandWindowNumber_ = windowNumber;
  localCommandSurfaceID_ = std::move(surfaceID);
}

void HotkeySharedState::clearLocalCommandWindow(std::int64_t windowNumber) {
  std::lock_guard lock(localCommandWindowLock_);
  if (localCommandWindowNumber_ != windowNumber) return;
  localCommandWindowNumber_.reset();
  localCommandSurfaceID_.reset();
}

void HotkeySharedState::setActiveCommandSurfaceID(std::optional<std::string> surfaceID) {
  std::lock_guard lock(localCommandWindowLock_);
  activeCommandSurfaceID_ = std::move(surfaceID);
}

bool HotkeySharedState::hasLocalCommandWindow() const {
  std::lock_guard lock(localCommandWindowLock_);
  return localCommandWindowNumber_.has_value();
}

bool HotkeySharedState::localCommandWindowServesActiveSurface() const {
  std::lock_guard lock(localCommandWindowLock_);
  return localCommandWindowNumber_ && localCommandSurfaceID_ && activeCommandSurfaceID_ &&
         *localCommandSurfaceID_ == *activeCommandSurfaceID_;
}

}  // namespace tovix::app
