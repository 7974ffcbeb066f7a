#include "player/testing/stacked_clip_maker.h"

#include <vector>

#include "platform/process_runner.h"

namespace tovix::player::testing {
namespace {

bool hasLibaom(const platform::ProcessRunner& runner) {
  const auto result = runner.run({.arguments = {"ffmpeg", "-hide_banner", "-encoders"}});
  return !result.spawnError && result.exitCode == 0 &&
         result.standardOutput.bytes.find("libaom-av1") != std::string::npos;
}

}  // namespace

std::optional<std::filesystem::path> makeStackedClip(const std::filesystem::path& folder,
                                                     const StackedClipRecipe& recipe) {
  const platform::ProcessRunner runner;
  if (!hasLibaom(runner)) return std::nullopt;

  const std::string rate = std::to_string(recipe.framesPerSecond);
  const std::string seconds = std::to_string(static_cast<double>(recipe.frames) / recipe.framesPerSecond);
  const auto source = [&](const std::string& colour, int width) {
    return "color=c=" + colour + ":s=" + std::to_string(width) + "x" + std::to_string(recipe.pictureHeight) +
           ":r=" + rate + ":d=" + seconds;
  };
  // The picture goes through RGB so that it is converted with the BT.709
  // video-range matrix the renderer expects.
  const std::string graph =
      source(recipe.colour, recipe.width) + ",format=rgb24,scale=out_color_matrix=bt709:out_range=tv[top];" +
      source("white", recipe.width / 2) + "[l];" + source("black", recipe.width - recipe.width / 2) +
      "[r];[l][r]hstack[mask];[top][mask]vstack,format=yuv420p[v]";
  const auto file = folder / (recipe.withSound ? "stacked-voiced.mp4" : "stacked.mp4");
  std::vector<std::string> arguments = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-filter_complex", graph};
  if (recipe.withSound) {
    arguments.insert(arguments.end(), {"-f", "lavfi", "-i", "sine=frequency=440:duration=" + seconds});
  }
  arguments.insert(arguments.end(), {"-map", "[v]", "-frames:v", std::to_string(recipe.frames), "-c:v", "libaom-av1",
                                     "-cpu-used", "8", "-row-mt", "1", "-crf", "12", "-color_primaries", "bt709",
                                     "-color_trc", "bt709", "-colorspace", "bt709"});
  if (recipe.withSound) arguments.insert(arguments.end(), {"-map", "0:a", "-c:a", "aac", "-shortest"});
  arguments.push_back(file.string());
  const auto result = runner.run({.arguments = arguments, .timeoutSeconds = 120});
  if (result.spawnError || result.exitCode != 0) return std::nullopt;
  return file;
}

}  // namespace tovix::player::testing
