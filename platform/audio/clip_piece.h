#pragma once

#include <optional>

#include "platform/audio/pcm_sound.h"

namespace tovix::platform {

// What a clip's sound plays from `seconds` into `track` at `rate` (the pitch
// kept), at most `longestSeconds` long: none when that is nothing (past the
// end, or a rate or position that is not a number, or a rate of zero or less).
// Rates are held within 1/32 to 32. Slow work at rates other than 1: run it
// off the main thread.
std::optional<PcmSound> clipPiece(const PcmSound& track, double seconds, double rate, double longestSeconds);

}  // namespace tovix::platform
