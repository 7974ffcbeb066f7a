#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "app/hotkeys/event_flags.h"
#include "app/hotkeys/mac_key_code.h"
#include "app/hotkeys/tovix_surface_shortcut_configuration.h"

namespace tovix::app {

// What the keyboard tap's handlers decide from. They run on the tap's own
// thread and must never wait for the main thread, so each field is a single
// atomic word written on the main thread, except the three fields about the
// key window, which only change together under a lock.
//
// The shortcut fields hold the built-in values until the manager's start
// loads the stored settings; the settings page writes them directly too.
struct HotkeySharedState {
  // Tick times are nanoseconds of monotonic uptime; 0 means "not set".
  using Ticks = std::uint64_t;

  // Raw bits of the active route's TovixSurfaceShortcutPolicy; 0 without a route.
  std::atomic<std::uint32_t> surfaceCommandPolicyRaw{0};
  std::atomic<bool> surfaceCommandIsModal{false};
  std::atomic<bool> surfaceCommandIsAttention{false};
  std::atomic<Ticks> cardAppearedAtTicks{0};

  std::atomic<bool> doubleTapModHeld{false};
  std::atomic<Ticks> lastDoubleTapModReleaseTicks{0};
  std::atomic<bool> doubleTapModSolitary{false};
  std::atomic<std::uint64_t> doubleTapModifierRaw{event_flags::command};

  std::atomic<std::int64_t> keyCode{mac_key_code::m};
  std::atomic<std::uint64_t> modifiersRaw{event_flags::command};
  std::atomic<std::int64_t> hideKeyCode{mac_key_code::h};
  std::atomic<std::uint64_t> hideModifiersRaw{event_flags::control | event_flags::option};
  std::atomic<bool> cardShortcutsEnabled{true};
  std::atomic<std::uint64_t> digitModifierRaw{event_flags::command};
  std::atomic<std::int64_t> confirmKeyCode{mac_key_code::return_};
  std::atomic<std::uint64_t> confirmModifiersRaw{event_flags::command};
  std::atomic<std::int64_t> dismissKeyCode{mac_key_code::escape};
  std::atomic<std::uint64_t> dismissModifiersRaw{event_flags::command};
  std::atomic<std::int64_t> cardFocusKeyCode{mac_key_code::m};
  std::atomic<std::uint64_t> cardFocusModifiersRaw{event_flags::control};
  std::atomic<std::int64_t> expandKeyCode{mac_key_code::p};
  std::atomic<std::uint64_t> expandModifiersRaw{event_flags::command};
  std::atomic<std::int64_t> collapseKeyCode{mac_key_code::l};
  std::atomic<std::uint64_t> collapseModifiersRaw{event_flags::command};

  // How many sessions the session switcher would offer; the hotkey router
  // keeps it current.
  std::atomic<std::int32_t> activeSessionCount{0};

  // True while a tap is installed.
  std::atomic<bool> tapInstalled{false};
  // The shortcut recorder is open: every key goes to the focused window.
  std::atomic<bool> isRecording{false};

  // The card settings as the surface shortcut mapper takes them.
  TovixSurfaceShortcutConfiguration surfaceShortcutConfiguration() const;

  // The overlay panel with its own key handling that is key, with the surface
  // it serves; none clears both.
  void setLocalCommandWindow(std::optional<std::int64_t> windowNumber, std::optional<std::string> surfaceID);
  // Clears the local command window when it is `windowNumber`.
  void clearLocalCommandWindow(std::int64_t windowNumber);
  void setActiveCommandSurfaceID(std::optional<std::string> surfaceID);
  // Some overlay panel with its own key handling is key.
  bool hasLocalCommandWindow() const;
  // That panel serves the surface that holds the command route.
  bool localCommandWindowServesActiveSurface() const;

 private:
  mutable std::mutex localCommandWindowLock_;
  std::optional<std::int64_t> localCommandWindowNumber_;
  std::optional<std::string> localCommandSurfaceID_;
  std::optional<std::string> activeCommandSurfaceID_;
};

}  // namespace tovix::app
