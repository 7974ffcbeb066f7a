#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tovix::player::testing {

// What a generated stacked-alpha clip looks like: a picture of one colour
// over a mask whose left half is opaque (white) and right half transparent
// (black).
struct StackedClipRecipe {
  int width = 64;
  int pictureHeight = 64;  // the stacked frame is twice as high
  std::string colour = "0x3366cc";
  int framesPerSecond = 10;
  int frames = 10;
  bool withSound = false;
};

// Encodes such a clip with ffmpeg and libaom into `folder` and returns its
// path; none when ffmpeg or its libaom encoder is missing or the run fails.
std::optional<std::filesystem::path> makeStackedClip(const std::filesystem::path& folder,
                                                     const StackedClipRecipe& recipe);

}  // namespace tovix::player::testing
