#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "platform/audio/testing/wave_file.h"
#include "platform/testing/temp_folder.h"
#include "player/testing/stacked_clip_maker.h"

namespace tovix::mascot::testing {

// Media made once per suite, since encoding clips takes a while: a stacked
// AV1 clip of 1 s, a WAV sound, a PNG picture and a file that is none of them. Tests skip when
// ffmpeg with libaom is missing.
class GeneratedMediaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new platform::testing::TempFolder();
    clip_ = player::testing::makeStackedClip(folder_->path(), {.framesPerSecond = 10, .frames = 10});
    platform::testing::writeWaveFile(sound(), 8000, 1, 4000, 1000);
    std::ofstream(garbage()) << std::string(4096, 'x');
    png_image picture;
    std::memset(&picture, 0, sizeof picture);
    picture.version = PNG_IMAGE_VERSION;
    picture.width = 1;
    picture.height = 1;
    picture.format = PNG_FORMAT_RGBA;
    const std::uint8_t pixel[] = {255, 0, 0, 255};
    png_image_write_to_file(&picture, image().c_str(), 0, pixel, 0, nullptr);
  }
  static void TearDownTestSuite() { delete folder_; }
  void SetUp() override {
    if (!clip_) GTEST_SKIP() << "ffmpeg with libaom is not available";
  }

  static const std::filesystem::path& clip() { return *clip_; }
  static std::filesystem::path sound() { return *folder_ / "tone.wav"; }
  static std::filesystem::path image() { return *folder_ / "still.png"; }
  static std::filesystem::path garbage() { return *folder_ / "garbage.mp4"; }

 private:
  static inline platform::testing::TempFolder* folder_ = nullptr;
  static inline std::optional<std::filesystem::path> clip_;
};

}  // namespace tovix::mascot::testing
