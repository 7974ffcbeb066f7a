#include "dashboard/kit/window_art_name.h"

#include <array>
#include <utility>

namespace tovix::dashboard {

namespace {

using A = WindowArtName;

constexpr std::array<std::pair<WindowArtName, std::string_view>, 25> names{{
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
}};

}  // namespace

std::string_view rawValue(WindowArtName art) { return names[static_cast<std::size_t>(art)].second; }

std::string_view fileType(WindowArtName art) { return art >= A::bandDay ? "jpg" : "png"; }

std::optional<WindowArtName> windowArtName(std::string_view rawValue) {
  for (const auto& [art, name] : names) {
    if (name == rawValue) return art;
  }
  return std::nullopt;
}

}  // namespace tovix::dashboard
