#pragma once

#include <string_view>

namespace tovix::app {

// Why the program is quitting, as the termination record names it.
enum class AppTerminationSource { menuBar, update, system };

constexpr std::string_view rawValue(AppTerminationSource source) {
  switch (source) {
    case AppTerminationSource::menuBar: return "menu_bar";
    case AppTerminationSource::update: return "update";
    case AppTerminationSource::system: return "system";
  }
  return "system";
}

}  // namespace tovix::app
