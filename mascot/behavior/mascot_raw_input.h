#pragma once

#include <string_view>

namespace tovix::mascot {

// Names of the raw inputs the mascot's own surface reports.
struct MascotRawInput {
  struct Interactive {
    // A click on the mascot.
    static constexpr std::string_view clicked = "interactive::clicked";
  };
};

}  // namespace tovix::mascot
