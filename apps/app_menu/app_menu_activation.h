#pragma once

#include <cstdint>

namespace tovix::apps {

// What choosing a built-in app in the app menu does.
enum class AppMenuActivation : std::uint8_t { open, toggle, settings, none };

}  // namespace tovix::apps
