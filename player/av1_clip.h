#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tovix::player {

// One stacked-alpha AV1 clip read whole into memory: an MP4 file whose video
// frames carry the picture in their top half and its alpha mask, as luma, in
// their bottom half. The frames stay compressed until AV1Decoder decodes them.
struct AV1Clip {
  using Bytes = std::vector<std::uint8_t>;

  // One entry per video sample, in decoding order: the sample's bytes.
  std::vector<Bytes> frames;
  // Per frame: its presentation time less the first frame's, in seconds.
  std::vector<double> times;
  double duration = 0;
  // The AV1 codec configuration ("av1C") of the video track's first sample
  // description.
  Bytes format;
  // The whole stacked frame: the picture is width × height / 2.
  int width = 0;
  int height = 0;
  // The file itself when it has a sound track, to be opened as audio.
  std::optional<std::filesystem::path> sound;

  // Whether the file's first sample description of some track is "av01".
  // Reads only box headers; every problem gives false.
  static bool isAV1(const std::filesystem::path& file);
  // Reads the first video track's samples. Throws AV1Exception: notAV1 when
  // there is no AV1 video track first, unreadable when the file or its
  // tables cannot be read or hold no sample. Blocking: call it off the main
  // thread.
  static AV1Clip read(const std::filesystem::path& file);

  // The frame due at clip time `seconds`: the last one whose time is at most
  // half a millisecond later.
  std::size_t frameIndex(double seconds) const;
};

}  // namespace tovix::player
