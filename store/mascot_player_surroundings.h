#pragma once

#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/paths.h"
#include "platform/sound_player.h"
#include "player/player_surroundings.h"

namespace tovix::store {

// What the mascot's players are made with: this process's download folder in
// the user's media root (claimed now, the folders of processes that are gone
// swept on `background`), https links only, the given sounds, silent clip
// audio and engine seeds from the system's random source. Every reference
// must outlive the surroundings.
player::PlayerSurroundings mascotPlayerSurroundings(platform::Executor& main, platform::WorkQueue& background,
                                                    const platform::Clock& clock, platform::HttpClient& http,
                                                    const platform::Paths& paths,
                                                    platform::SoundPlayers& soundPlayers);

}  // namespace tovix::store
