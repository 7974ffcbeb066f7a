#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "player/media_link.h"
#include "player/slot_audio.h"
#include "player/tovix_player.h"

namespace tovix::platform {
class Clock;
class Executor;
class HttpClient;
class SoundPlayers;
class WorkQueue;
}  // namespace tovix::platform

namespace tovix::player {

class DownloadFolder;

// What the application hands every player it creates. Everything referenced
// must outlive the players.
struct PlayerSurroundings {
  platform::Executor& main;
  platform::WorkQueue& background;
  const platform::Clock& clock;
  platform::HttpClient& http;
  // The per-process download folder; without it nothing remote downloads.
  std::shared_ptr<const DownloadFolder> downloads;
  // A one-clip player's policy names the clip's folder as `ownFiles`.
  MediaLinkPolicy policy;
  platform::SoundPlayers& soundPlayers;
  SlotAudio::Factory makeAudio;
  // Uniform 64-bit values for the engine seeds.
  std::function<std::uint64_t()> random;
};

// The standard parts: an AVStage, a FileCache of 16 files reading stacked AV1
// clips and PNG stills, Sounds and the real host.
TovixPlayer::Parts standardPlayerParts(const PlayerSurroundings& surroundings);

}  // namespace tovix::player
