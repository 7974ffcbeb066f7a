#pragma once

#include <string>

#include "dashboard/kit/window_art_name.h"

namespace tovix::dashboard {

// Where a picture comes from: built-in art, a remote address, or nowhere.
struct WindowImageSource {
  enum class Kind { art, url, none };

  Kind kind = Kind::none;
  WindowArtName artName = WindowArtName::home;
  std::string address;

  static WindowImageSource art(WindowArtName name) { return {Kind::art, name, {}}; }
  static WindowImageSource url(std::string address) { return {Kind::url, WindowArtName::home, std::move(address)}; }
  static WindowImageSource none() { return {}; }

  bool operator==(const WindowImageSource& other) const {
    if (kind != other.kind) return false;
    if (kind == Kind::art) return artName == other.artName;
    return kind == Kind::none || address == other.address;
  }
};

}  // namespace tovix::dashboard
