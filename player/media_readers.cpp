#include "player/media_readers.h"

#include <png.h>

#include <cmath>
#include <cstring>
#include <exception>

#include "player/av1_clip.h"

namespace tovix::player {

std::optional<ClipFile> measureStackedClip(const std::filesystem::path& file) {
  try {
    const AV1Clip clip = AV1Clip::read(file);
    if (clip.frames.empty() || !std::isfinite(clip.duration) || clip.duration <= 0) return std::nullopt;
    return ClipFile{.seconds = clip.duration, .voiced = clip.sound.has_value()};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::shared_ptr<const StillPicture> decodePngPicture(const std::filesystem::path& file) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return nullptr;
  image.format = PNG_FORMAT_RGBA;
  auto picture = std::make_shared<StillPicture>();
  picture->width = static_cast<int>(image.width);
  picture->height = static_cast<int>(image.height);
  picture->premultipliedRgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture->premultipliedRgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  for (std::size_t at = 0; at + 3 < picture->premultipliedRgba.size(); at += 4) {
    std::uint8_t* pixel = &picture->premultipliedRgba[at];
    for (int channel = 0; channel < 3; ++channel) {
      pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * pixel[3] + 127) / 255);
    }
  }
  return picture;
}

}  // namespace tovix::player
