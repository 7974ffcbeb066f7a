#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/clip_sound.h"
#include "player/slot_audio.h"

namespace tovix::player {

// Slot audio played by the platform's clip sounds, made by `make` (which may
// answer none: that clip stays silent).
SlotAudio::Factory clipSoundAudio(
    std::function<std::unique_ptr<platform::ClipSound>(const std::filesystem::path& file)> make);

}  // namespace tovix::player
