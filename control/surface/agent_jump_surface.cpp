#include "control/surface/agent_jump_surface.h"

#include "platform/enum_names.h"

namespace tovix::control {
namespace {

using S = AgentJumpSurface;
constexpr auto kNames = platform::enumNames<S>({
    {S::homeStage, "home_stage"},
    {S::requestCard, "request_card"},
    {S::sessionRow, "session_row"},
    {S::menuBar, "menu_bar"},
    {S::statsPill, "stats_pill"},
    {S::shortcut, "shortcut"},
    {S::cardShortcut, "card_shortcut"},
    {S::mascotCard, "mascot_card"},
    {S::collapsedPill, "collapsed_pill"},
});

}  // namespace

std::string_view analyticsValue(AgentJumpSurface surface) { return kNames.name(surface); }

}  // namespace tovix::control
