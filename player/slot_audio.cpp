#include "player/slot_audio.h"

namespace tovix::player {

SlotAudio::Factory SilentSlotAudio::factory() {
  return [](const std::filesystem::path&) { return std::make_unique<SilentSlotAudio>(); };
}

}  // namespace tovix::player
