#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tovix::player {

// Where one sample of a track lies in the file and when it is shown.
struct Mp4Sample {
  std::uint64_t offset = 0;
  std::uint32_t size = 0;
  // Presentation time in the track's timescale: decode time plus the
  // composition offset.
  std::int64_t time = 0;
};

// What the clip reader needs of one track of a movie box: its kind, its
// first sample description, its length and its samples in decoding order.
struct Mp4Track {
  std::string handler;      // "vide", "soun", ...
  std::string sampleEntry;  // the first sample description's type, e.g. "av01"
  std::uint32_t timescale = 0;
  std::uint64_t duration = 0;  // in `timescale` units
  int width = 0;               // of a visual sample entry
  int height = 0;
  // The codec configuration box's payload ("av1C" for AV1); empty without one.
  std::vector<std::uint8_t> configuration;
  std::vector<Mp4Sample> samples;

  // The tracks of a movie box's payload, in file order. Every table is
  // checked against its box and every sample against `fileSize`: a track
  // whose tables do not hold together has no samples.
  static std::vector<Mp4Track> read(std::span<const std::uint8_t> moov, std::uint64_t fileSize);
};

}  // namespace tovix::player
