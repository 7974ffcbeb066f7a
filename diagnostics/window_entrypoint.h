#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tovix::diagnostics {

// How a dashboard place or settings page was reached, other than by an
// in-page action. The raw value is the case name in snake case.
enum class WindowEntrypoint {
  initial,
  rail,
  railShortcut,
  topBar,
  avatar,
  escape,
  settingsBack,
  settingsTabs,
  settingsCommand,
  account,
  deepLink,
  onboardingComplete,
  dock,
  menuBar,
  rightClick,
  quickMenu,
  notification,
  signedOut,
  accountSwitch,
};

// Every case in declaration order.
const std::array<WindowEntrypoint, 19>& allWindowEntrypoints();
std::string_view rawValue(WindowEntrypoint value);
// The case whose raw value is exactly `text`, or nothing.
std::optional<WindowEntrypoint> windowEntrypointFromRawValue(std::string_view text);

}  // namespace tovix::diagnostics
