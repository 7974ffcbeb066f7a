#include "player/av1_clip.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <system_error>

#include "platform/file_descriptor.h"
#include "platform/files.h"
#include "player/av1_error.h"
#include "player/iso_box.h"
#include "player/mp4_track.h"

namespace tovix::player {
namespace {

// Clips are a few megabytes; anything far larger is not one of ours.
constexpr std::size_t kMaxClipBytes = 512u << 20;
constexpr double kFallbackFrameSeconds = 1.0 / 24.0;
constexpr double kFrameTolerance = 0.0005;

constexpr std::array<std::string_view, 6> kDescriptionPath = {"moov", "trak", "mdia", "minf", "stbl", "stsd"};

// Walks the sibling boxes between two offsets looking for the path element
// at `depth`; one read of at most 16 bytes per box visited.
bool scan(int fd, std::uint64_t start, std::uint64_t end, std::size_t depth) {
  while (start <= end && end - start >= 8) {
    std::uint8_t header[16];
    const ssize_t got = ::pread(fd, header, sizeof header, static_cast<off_t>(start));
    if (got < 8) return false;
    ByteReader reader(std::span(header, static_cast<std::size_t>(got)));
    std::uint64_t size = reader.u32();
    const std::string_view type(reinterpret_cast<const char*>(header) + 4, 4);
    std::uint64_t body = start + 8;
    if (size == 1) {
      reader.skip(4);
      size = reader.u64();
      if (!reader.ok()) return false;
      body = start + 16;
    } else if (size == 0) {
      size = end - start;
    }
    if (size < body - start || size > UINT64_MAX - start) return false;
    if (type == kDescriptionPath[depth]) {
      if (depth + 1 == kDescriptionPath.size()) {
        std::uint8_t entry[8];
        if (::pread(fd, entry, sizeof entry, static_cast<off_t>(body + 8)) != 8) return false;
        if (std::string_view(reinterpret_cast<const char*>(entry) + 4, 4) == "av01") return true;
      } else if (scan(fd, body, std::min(start + size, end), depth + 1)) {
        return true;
      }
    }
    start += size;
  }
  return false;
}

}  // namespace

bool AV1Clip::isAV1(const std::filesystem::path& file) {
  platform::FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return false;
  const off_t end = ::lseek(fd.get(), 0, SEEK_END);
  return scan(fd.get(), 0, end > 0 ? static_cast<std::uint64_t>(end) : 0, 0);
}

AV1Clip AV1Clip::read(const std::filesystem::path& file) {
  std::error_code error;
  const auto text = platform::readFile(file, kMaxClipBytes, error);
  if (!text) throw AV1Exception(AV1Error::unreadable);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
  const auto moov = IsoBox::child(bytes, "moov");
  if (!moov) throw AV1Exception(AV1Error::notAV1);

  const auto tracks = Mp4Track::read(moov->payload, bytes.size());
  const Mp4Track* video = nullptr;
  bool voiced = false;
  for (const auto& track : tracks) {
    if (track.handler == "vide" && !video) video = &track;
    if (track.handler == "soun") voiced = true;
  }
  if (!video || video->sampleEntry != "av01") throw AV1Exception(AV1Error::notAV1);
  if (video->samples.empty() || video->timescale == 0) throw AV1Exception(AV1Error::unreadable);

  AV1Clip clip;
  clip.frames.reserve(video->samples.size());
  clip.times.reserve(video->samples.size());
  const double first = static_cast<double>(video->samples.front().time);
  for (const auto& sample : video->samples) {
    const auto* data = bytes.data() + sample.offset;
    clip.frames.emplace_back(data, data + sample.size);
    clip.times.push_back((static_cast<double>(sample.time) - first) / video->timescale);
  }
  const double trackSeconds = static_cast<double>(video->duration) / video->timescale;
  clip.duration = std::isfinite(trackSeconds) && trackSeconds > 0 ? trackSeconds
                                                                   : clip.times.back() + kFallbackFrameSeconds;
  clip.format = video->configuration;
  clip.width = video->width;
  clip.height = video->height;
  if (voiced) clip.sound = file;
  return clip;
}

std::size_t AV1Clip::frameIndex(double seconds) const {
  if (times.size() < 2) return 0;
  std::size_t lo = 0;
  std::size_t hi = times.size() - 1;
  while (lo < hi) {
    const std::size_t mid = (lo + hi + 1) / 2;
    if (seconds + kFrameTolerance >= times[mid]) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

}  // namespace tovix::player
