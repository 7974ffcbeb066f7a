#include "dashboard/kit/window_art_name.h"

#include "platform/enum_names.h"

namespace tovix::dashboard {

namespace {

using A = WindowArtName;

constexpr auto kNames = platform::enumNames<A>({
    {A::home, "home"},
    {A::code, "code"},
    {A::bell, "bell"},
    {A::write, "write"},
    {A::plug, "plug"},
    {A::water, "water"},
    {A::breakCup, "break"},
    {A::stretch, "stretch"},
    {A::music, "music"},
    {A::health, "health"},
    {A::read, "read"},
    {A::exercise, "exercise"},
    {A::study, "study"},
    {A::tidy, "tidy"},
    {A::other, "other"},
    {A::envelope, "envelope"},
    {A::newMascot, "new-mascot"},
    {A::newMovement, "new-movement"},
    {A::slot, "slot"},
    {A::pimHead, "pim-head"},
    {A::bandDay, "band-day"},
    {A::bandSunset, "band-sunset"},
    {A::bandNight, "band-night"},
    {A::sunDay, "sun-day"},
    {A::moonNight, "moon-night"},
});

}  // namespace

std::string_view rawValue(WindowArtName art) { return kNames.name(art); }

std::string_view fileType(WindowArtName art) { return art >= A::bandDay ? "jpg" : "png"; }

std::optional<WindowArtName> windowArtName(std::string_view rawValue) { return kNames.parse(rawValue); }

}  // namespace tovix::dashboard
