#pragma once

#include <optional>
#include <string_view>

namespace tovix::dashboard {

// A picture shipped in the window's resources, in the folder "Images/Window".
enum class WindowArtName {
  home,
  code,
  bell,
  write,
  plug,
  water,
  breakCup,
  stretch,
  music,
  health,
  read,
  exercise,
  study,
  tidy,
  other,
  envelope,
  newMascot,
  newMovement,
  slot,
  pimHead,
  bandDay,
  bandSunset,
  bandNight,
  sunDay,
  moonNight,
};

// The art's file name, without its type.
std::string_view rawValue(WindowArtName art);
// "png", or "jpg" for the band, sun and moon arts.
std::string_view fileType(WindowArtName art);
// The art with that file name; none for an unknown name.
std::optional<WindowArtName> windowArtName(std::string_view rawValue);

}  // namespace tovix::dashboard
