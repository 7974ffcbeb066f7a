#pragma once

#include <compare>
#include <string_view>

namespace tovix::platform {

// Orders two texts as version numbers and numbered names are read: runs of
// ASCII digits compare by their value ("9" < "10", "007" == "7"), every other
// byte by its value; a text that is the start of the other comes first.
std::strong_ordering compareNumerically(std::string_view left, std::string_view right);

}  // namespace tovix::platform
