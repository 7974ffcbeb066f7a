#include "diagnostics/window_surface.h"

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {

using Surface = WindowSurface;

constexpr auto kSurfaceNames = platform::enumNames<Surface>({
    {Surface::topBar, "top_bar"},
    {Surface::stage, "stage"},
    {Surface::flowCard, "flow_card"},
    {Surface::agentsCard, "agents_card"},
    {Surface::agentsCardEmpty, "agents_card_empty"},
    {Surface::agentsCardFooter, "agents_card_footer"},
    {Surface::paused, "paused"},
    {Surface::runningHeader, "running_header"},
    {Surface::runningEmpty, "running_empty"},
    {Surface::agentsStrip, "agents_strip"},
    {Surface::connectHeader, "connect_header"},
    {Surface::connectRow, "connect_row"},
    {Surface::connectTest, "connect_test"},
    {Surface::agentAlert, "agent_alert"},
    {Surface::agentDetails, "agent_details"},
    {Surface::agentPage, "agent_page"},
    {Surface::remindersHeader, "reminders_header"},
    {Surface::remindersEmpty, "reminders_empty"},
    {Surface::everydayAppPage, "everyday_app_page"},
    {Surface::flowStep, "flow_step"},
    {Surface::grid, "grid"},
    {Surface::allMascots, "all_mascots"},
    {Surface::detailsGettingReady, "details_getting_ready"},
    {Surface::listFailedNotice, "list_failed_notice"},
    {Surface::allMascotsFailed, "all_mascots_failed"},
    {Surface::emptyGrid, "empty_grid"},
    {Surface::allMascotsEmpty, "all_mascots_empty"},
    {Surface::mascotDetails, "mascot_details"},
    {Surface::settingsShortcuts, "settings_shortcuts"},
    {Surface::settingsGeneral, "settings_general"},
    {Surface::menuBar, "menu_bar"},
});
static_assert(static_cast<std::size_t>(Surface::menuBar) + 1 == kSurfaceNames.size());

}  // namespace

const std::array<WindowSurface, 31>& allWindowSurfaces() {
  static constexpr auto kAll = kSurfaceNames.values();
  return kAll;
}

std::string_view rawValue(WindowSurface value) { return kSurfaceNames.name(value); }

std::optional<WindowSurface> windowSurfaceFromRawValue(std::string_view text) { return kSurfaceNames.parse(text); }

}  // namespace tovix::diagnostics
