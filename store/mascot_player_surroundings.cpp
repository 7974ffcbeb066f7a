#include "store/mascot_player_surroundings.h"

#include <cstring>

#include "platform/crypto.h"
#include "player/download_folder.h"
#include "player/clip_sound_audio.h"

namespace tovix::store {

player::PlayerSurroundings mascotPlayerSurroundings(platform::Executor& main, platform::WorkQueue& background,
                                                    const platform::Clock& clock, platform::HttpClient& http,
                                                    const platform::Paths& paths,
                                                    platform::SoundPlayers& soundPlayers) {
  return {.main = main,
          .background = background,
          .clock = clock,
          .http = http,
          .downloads = player::DownloadFolder::claimAndSweep(player::DownloadFolder::rootIn(paths), background),
          .policy = {},
          .soundPlayers = soundPlayers,
          .makeAudio = player::clipSoundAudio(
              [&soundPlayers](const std::filesystem::path& clip) { return soundPlayers.clipSound(clip); }),
          .random = [] {
            const auto bytes = platform::randomBytes(sizeof(std::uint64_t));
            std::uint64_t value = 0;
            std::memcpy(&value, bytes.data(), sizeof value);
            return value;
          }};
}

}  // namespace tovix::store
