#include "diagnostics/window_surface.h"

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {

using V = WindowSurface;

constexpr auto kSurfaceNames = platform::enumNames<V>({
    {V::topBar, "top_bar"},
    {V::stage, "stage"},
    {V::flowCard, "flow_card"},
    {V::agentsCard, "agents_card"},
    {V::agentsCardEmpty, "agents_card_empty"},
    {V::agentsCardFooter, "agents_card_footer"},
    {V::paused, "paused"},
    {V::runningHeader, "running_header"},
    {V::runningEmpty, "running_empty"},
    {V::agentsStrip, "agents_strip"},
    {V::connectHeader, "connect_header"},
    {V::connectRow, "connect_row"},
    {V::connectTest, "connect_test"},
    {V::agentAlert, "agent_alert"},
    {V::agentDetails, "agent_details"},
    {V::agentPage, "agent_page"},
    {V::remindersHeader, "reminders_header"},
    {V::remindersEmpty, "reminders_empty"},
    {V::everydayAppPage, "everyday_app_page"},
    {V::flowStep, "flow_step"},
    {V::grid, "grid"},
    {V::allMascots, "all_mascots"},
    {V::detailsGettingReady, "details_getting_ready"},
    {V::listFailedNotice, "list_failed_notice"},
    {V::allMascotsFailed, "all_mascots_failed"},
    {V::emptyGrid, "empty_grid"},
    {V::allMascotsEmpty, "all_mascots_empty"},
    {V::mascotDetails, "mascot_details"},
    {V::settingsShortcuts, "settings_shortcuts"},
    {V::settingsGeneral, "settings_general"},
    {V::menuBar, "menu_bar"},
});
static_assert(static_cast<std::size_t>(V::menuBar) + 1 == kSurfaceNames.size());

}  // namespace

const std::array<WindowSurface, 31>& allWindowSurfaces() {
  static constexpr auto kAll = kSurfaceNames.values();
  return kAll;
}

std::string_view rawValue(WindowSurface value) { return kSurfaceNames.name(value); }

std::optional<WindowSurface> windowSurfaceFromRawValue(std::string_view text) { return kSurfaceNames.parse(text); }

}  // namespace tovix::diagnostics
