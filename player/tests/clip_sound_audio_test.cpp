#include "player/clip_sound_audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovix::player {
namespace {

class RecordingClipSound final : public platform::ClipSound {
 public:
  explicit RecordingClipSound(std::vector<std::string>& calls) : calls_(calls) {}
  void play(double seconds, double rate) override {
    calls_.push_back("play " + std::to_string(seconds) + " " + std::to_string(rate));
  }
  void pause() override { calls_.push_back("pause"); }
  void stop() override { calls_.push_back("stop"); }

 private:
  std::vector<std::string>& calls_;
};

TEST(ClipSoundAudio, PlaysTheClipSoundOfTheFileAndNothingWithoutOne) {
  std::vector<std::string> calls;
  std::vector<std::filesystem::path> asked;
  const auto factory = clipSoundAudio([&](const std::filesystem::path& file) -> std::unique_ptr<platform::ClipSound> {
    asked.push_back(file);
    if (file == "silent.mp4") return nullptr;
    return std::make_unique<RecordingClipSound>(calls);
  });
  EXPECT_EQ(factory("silent.mp4"), nullptr);
  auto audio = factory("clip.mp4");
  ASSERT_TRUE(audio);
  audio->play(1.5, 2);
  audio->pause();
  audio->stop();
  EXPECT_EQ(asked, (std::vector<std::filesystem::path>{"silent.mp4", "clip.mp4"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"play 1.500000 2.000000", "pause", "stop"}));
}

}  // namespace
}  // namespace tovix::player
