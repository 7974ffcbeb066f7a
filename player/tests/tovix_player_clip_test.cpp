#include <gtest/gtest.h>

#include <algorithm>

#include "platform/curl_http_client.h"
#include "platform/manual_loop.h"
#include "platform/testing/fake_sound_players.h"
#include "platform/testing/temp_folder.h"
#include "player/av1_slot.h"
#include "player/av_stage.h"
#include "player/clip_slot.h"
#include "player/download_folder.h"
#include "player/media_readers.h"
#include "player/player_surroundings.h"
#include "player/testing/stacked_clip_maker.h"
#include "player/tovix_player.h"

namespace tovix::player {
namespace {

// A generated clip played by a one-clip player on the standard parts, every
// queue driven by one manual loop.
TEST(TovixPlayerClip, AOneClipPlayerBootsShowsItsPosterAndPlaysTheClip) {
  platform::testing::TempFolder temp;
  const auto clip = testing::makeStackedClip(temp.path(), {.frames = 10, .framesPerSecond = 10});
  if (!clip) GTEST_SKIP() << "ffmpeg with libaom is not installed";
  ASSERT_EQ(measureStackedClip(*clip), (ClipFile{.seconds = 1.0, .voiced = false}));

  platform::ManualLoop loop;
  platform::CurlHttpClient http;
  platform::testing::FakeSoundPlayers soundPlayers;
  const PlayerSurroundings surroundings{
      .main = loop,
      .background = loop,
      .clock = loop.clock(),
      .http = http,
      .downloads = DownloadFolder::claim(temp / "downloads"),
      .policy = {.ownFiles = temp.path()},
      .soundPlayers = soundPlayers,
      .makeAudio = SilentSlotAudio::factory(),
      .random = [] { return std::uint64_t{7}; },
  };
  TovixPlayer::Parts parts = standardPlayerParts(surroundings);
  auto& stage = dynamic_cast<AVStage&>(*parts.stage);
  const auto player = TovixPlayer::createClipPlayer(*clip, std::nullopt, parts, loop);
  std::vector<TovixPlayer::Event> events;
  player->onEvent = [&events](const TovixPlayer::Event& event) { events.push_back(event); };

  loop.advance(0.05);
  ASSERT_EQ(player->position().clip, "clip") << "the clip is on screen";
  EXPECT_FALSE(stage.clipSlot(0).layer().isHidden());
  EXPECT_TRUE(stage.clipSlot(1).layer().isHidden());
  EXPECT_NE(std::find(events.begin(), events.end(), TovixPlayer::Event(TovixPlayer::ClipEvent{"clip"})), events.end());
  const RgbaImage& frame = stage.clipSlot(0).av1().layer().contents();
  EXPECT_EQ(frame.width, 64);
  EXPECT_EQ(frame.height, 64);
  EXPECT_EQ(frame.at(5, 5).a, 255) << "the left half is opaque";
  EXPECT_EQ(frame.at(60, 5).a, 0) << "the right half is transparent";

  loop.advance(0.5);
  EXPECT_GT(player->position().time, 0.4) << "the clip plays on the loop's time";
  player->destroy();
}

}  // namespace
}  // namespace tovix::player
