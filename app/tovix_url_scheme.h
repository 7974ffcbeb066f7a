#pragma once

#include <string_view>

namespace tovix::app {

// The two schemes the web service hands to this program; both are treated
// alike. Compared exactly.
inline bool isTovixUrlScheme(std::string_view scheme) { return scheme == "tovix" || scheme == "tovix-dev"; }

}  // namespace tovix::app
