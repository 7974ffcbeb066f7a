#include "diagnostics/window_entrypoint.h"

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {

using Entry = WindowEntrypoint;

constexpr auto kEntrypointNames = platform::enumNames<Entry>({
    {Entry::initial, "initial"},
    {Entry::rail, "rail"},
    {Entry::railShortcut, "rail_shortcut"},
    {Entry::topBar, "top_bar"},
    {Entry::avatar, "avatar"},
    {Entry::escape, "escape"},
    {Entry::settingsBack, "settings_back"},
    {Entry::settingsTabs, "settings_tabs"},
    {Entry::settingsCommand, "settings_command"},
    {Entry::account, "account"},
    {Entry::deepLink, "deep_link"},
    {Entry::onboardingComplete, "onboarding_complete"},
    {Entry::dock, "dock"},
    {Entry::menuBar, "menu_bar"},
    {Entry::rightClick, "right_click"},
    {Entry::quickMenu, "quick_menu"},
    {Entry::notification, "notification"},
    {Entry::signedOut, "signed_out"},
    {Entry::accountSwitch, "account_switch"},
});
static_assert(static_cast<std::size_t>(Entry::accountSwitch) + 1 == kEntrypointNames.size());

}  // namespace

const std::array<WindowEntrypoint, 19>& allWindowEntrypoints() {
  static constexpr auto kAll = kEntrypointNames.values();
  return kAll;
}

std::string_view rawValue(WindowEntrypoint value) { return kEntrypointNames.name(value); }

std::optional<WindowEntrypoint> windowEntrypointFromRawValue(std::string_view text) {
  return kEntrypointNames.parse(text);
}

}  // namespace tovix::diagnostics
