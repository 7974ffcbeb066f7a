#include "platform/audio/pulse_sound_players.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/main_loop.h"
#include "platform/manual_loop.h"
#include "platform/thread_pool.h"
#include "platform/audio/testing/private_pulse_server.h"
#include "platform/testing/temp_folder.h"
#include "platform/audio/testing/wave_file.h"

namespace tovix::platform {
namespace {

constexpr auto kDeadServer = "unix:/nonexistent/tovix-test/native";

TEST(PulseSoundPlayers, WithoutAServerEverySoundIsSilentAndNeverEnds) {
  const testing::TempFolder folder;
  testing::writeWaveFile(folder / "tick.wav", 48'000, 1, 480, 1'000);
  ManualLoop loop;
  int ended = 0;
  auto players = std::make_unique<PulseSoundPlayers>(loop, loop, kDeadServer, 1);
  auto oneShot = players->make(folder / "tick.wav", 1, false, [&] { ++ended; });
  auto looping = players->make(folder / "tick.wav", 0.5, true, [&] { ++ended; });
  auto missing = players->make(folder / "missing.wav", 1, false, [&] { ++ended; });
  for (auto* player : {oneShot.get(), looping.get(), missing.get()}) player->play();
  loop.runPending();
  oneShot->pause();
  oneShot->play();
  missing->stop();
  loop.advance(5);
  looping->pause();
  looping->stop();
  looping->stop();
  EXPECT_EQ(ended, 0);
  // Players may outlive the object that made them.
  players.reset();
  oneShot->stop();
  loop.runPending();
  EXPECT_EQ(ended, 0);
}

TEST(PulseSoundPlayers, PlaysOnAServerAndReportsTheEndOfOneShotSoundsOnly) {
  const testing::PrivatePulseServer server;
  if (server.address.empty()) GTEST_SKIP() << "no pulseaudio to start";
  const testing::TempFolder folder;
  testing::writeWaveFile(folder / "short.wav", 48'000, 1, 2'400, 1'000);
  testing::writeWaveFile(folder / "long.wav", 22'050, 2, 4'410, 1'000);
  MainLoop loop;
  ThreadPool decoding(1);
  PulseSoundPlayers players(loop, decoding, server.address, 10);
  std::map<std::string, int> ended;
  const auto make = [&](const char* name, const char* file, bool looping) {
    return players.make(folder / file, 0.2, looping, [&, name] {
      ++ended[name];
      if (ended.contains("played") && ended.contains("long")) loop.quit(0);
    });
  };
  auto played = make("played", "short.wav", false);
  auto neverPlayed = make("never played", "short.wav", false);
  auto stopped = make("stopped", "short.wav", false);
  auto looping = make("looping", "short.wav", true);
  // Ends well after the short sounds would have.
  auto longer = make("long", "long.wav", false);
  for (auto* player : {played.get(), stopped.get(), looping.get(), longer.get()}) player->play();
  stopped->stop();
  loop.postAfter(20, [&] { loop.quit(1); });
  ASSERT_EQ(loop.run(), 0) << "a one-shot sound never ended";
  EXPECT_EQ(ended, (std::map<std::string, int>{{"played", 1}, {"long", 1}}));
}

}  // namespace
}  // namespace tovix::platform
