#pragma once

#include <cstdint>

#include "platform/enum_names.h"

namespace tovix::apps {

// How a surface takes the keyboard. A passive surface never takes keyboard
// focus and its shortcuts never fire; focusable and modal surfaces may hold
// focus and their shortcuts fire while they do.
enum class TovixSurfaceKeyboardPolicy : std::uint8_t { passive, focusable, modal };

inline constexpr auto kTovixSurfaceKeyboardPolicyNames = platform::enumNames<TovixSurfaceKeyboardPolicy>({
    {TovixSurfaceKeyboardPolicy::passive, "passive"},
    {TovixSurfaceKeyboardPolicy::focusable, "focusable"},
    {TovixSurfaceKeyboardPolicy::modal, "modal"},
});

}  // namespace tovix::apps
