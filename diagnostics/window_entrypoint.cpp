#include "diagnostics/window_entrypoint.h"

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {

using V = WindowEntrypoint;

constexpr auto kEntrypointNames = platform::enumNames<V>({
    {V::initial, "initial"},
    {V::rail, "rail"},
    {V::railShortcut, "rail_shortcut"},
    {V::topBar, "top_bar"},
    {V::avatar, "avatar"},
    {V::escape, "escape"},
    {V::settingsBack, "settings_back"},
    {V::settingsTabs, "settings_tabs"},
    {V::settingsCommand, "settings_command"},
    {V::account, "account"},
    {V::deepLink, "deep_link"},
    {V::onboardingComplete, "onboarding_complete"},
    {V::dock, "dock"},
    {V::menuBar, "menu_bar"},
    {V::rightClick, "right_click"},
    {V::quickMenu, "quick_menu"},
    {V::notification, "notification"},
    {V::signedOut, "signed_out"},
    {V::accountSwitch, "account_switch"},
});
static_assert(static_cast<std::size_t>(V::accountSwitch) + 1 == kEntrypointNames.size());

}  // namespace

const std::array<WindowEntrypoint, 19>& allWindowEntrypoints() {
  static constexpr auto kAll = kEntrypointNames.values();
  return kAll;
}

std::string_view rawValue(WindowEntrypoint value) { return kEntrypointNames.name(value); }

std::optional<WindowEntrypoint> windowEntrypointFromRawValue(std::string_view text) { return kEntrypointNames.parse(text); }

}  // namespace tovix::diagnostics
