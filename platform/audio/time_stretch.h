#pragma once

#include "platform/audio/pcm_sound.h"

namespace tovix::platform {

// `sound` played `rate` times as fast with its pitch kept: it lasts 1/rate as
// long. Slow work: run it off the main thread.
PcmSound timeStretched(const PcmSound& sound, double rate);

}  // namespace tovix::platform
