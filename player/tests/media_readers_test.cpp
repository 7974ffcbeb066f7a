#include "player/media_readers.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>

#include "platform/testing/temp_folder.h"

namespace tovix::player {
namespace {

TEST(MediaReaders, PngStillsArePremultipliedAndOtherFilesRefused) {
  platform::testing::TempFolder temp;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 1;
  image.format = PNG_FORMAT_RGBA;
  const std::uint8_t pixels[] = {255, 0, 0, 128, 10, 20, 30, 255};
  ASSERT_TRUE(png_image_write_to_file(&image, (temp / "still.png").c_str(), 0, pixels, 0, nullptr));
  std::ofstream(temp / "text.png") << "not a picture";

  const auto picture = decodePngPicture(temp / "still.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 2);
  EXPECT_EQ(picture->height, 1);
  EXPECT_EQ(picture->premultipliedRgba, (std::vector<std::uint8_t>{128, 0, 0, 128, 10, 20, 30, 255}));
  for (const char* name : {"text.png", "missing.png"}) {
    EXPECT_EQ(decodePngPicture(temp / name), nullptr) << name;
    EXPECT_EQ(measureStackedClip(temp / name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace tovix::player
