#pragma once

#include <cstdint>
#include <optional>

#include "platform/enum_names.h"

namespace tovix::apps {

// one: the highest ranked instance shows; many: all; stack: up to a limit,
// highest ranked first; queue: one at a time, the oldest first.
enum class TovixAppSurfaceMultiplicityMode : std::uint8_t { one, many, stack, queue };

inline constexpr auto kTovixAppSurfaceMultiplicityModeNames = platform::enumNames<TovixAppSurfaceMultiplicityMode>({
    {TovixAppSurfaceMultiplicityMode::one, "one"},
    {TovixAppSurfaceMultiplicityMode::many, "many"},
    {TovixAppSurfaceMultiplicityMode::stack, "stack"},
    {TovixAppSurfaceMultiplicityMode::queue, "queue"},
});

// A declaration's override of its preset's multiplicity.
struct TovixAppSurfaceMultiplicity {
  std::optional<TovixAppSurfaceMultiplicityMode> mode;
  std::optional<std::int64_t> limit;  // meaningful for stack only

  friend bool operator==(const TovixAppSurfaceMultiplicity&, const TovixAppSurfaceMultiplicity&) = default;
};

}  // namespace tovix::apps
