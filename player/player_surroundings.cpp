#include "player/player_surroundings.h"

#include "player/av_stage.h"
#include "player/file_cache.h"
#include "player/media_readers.h"
#include "player/sounds.h"

namespace tovix::player {

TovixPlayer::Parts standardPlayerParts(const PlayerSurroundings& surroundings) {
  return TovixPlayer::Parts{
      .stage = std::make_shared<AVStage>(surroundings.main, surroundings.background, surroundings.makeAudio),
      .loader = FileCache::create({surroundings.main, surroundings.background, surroundings.http},
                                  surroundings.downloads,
                                  {.decodePicture = decodePngPicture, .measureClip = measureStackedClip},
                                  surroundings.policy, FileCache::kPlayerCapacity),
      .sounds = std::make_shared<Sounds>(surroundings.soundPlayers),
      .host = PlayerHost::real(surroundings.main, surroundings.clock),
      .random = surroundings.random,
  };
}

}  // namespace tovix::player
