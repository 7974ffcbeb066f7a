#pragma once

namespace tovix::control {

// The layout a request card is drawn in.
enum class RequestDisplayMode { compact, expanded };

}  // namespace tovix::control
