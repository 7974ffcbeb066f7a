#include "platform/audio/clip_piece.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/time_stretch.h"

namespace tovix::platform {

std::optional<PcmSound> clipPiece(const PcmSound& track, double seconds, double rate, double longestSeconds) {
  if (!std::isfinite(seconds) || !std::isfinite(rate) || rate <= 0) return std::nullopt;
  rate = std::clamp(rate, 1.0 / 32, 32.0);
  const auto start = static_cast<std::size_t>(std::max(std::trunc(track.rate * seconds), 0.0));
  const auto frames = track.frames();
  if (start >= frames) return std::nullopt;
  // A slow rate stretches the track: hold what is kept in memory to the limit.
  const auto longest = static_cast<std::size_t>(longestSeconds * rate * track.rate);
  const auto taken = std::min(frames - start, longest);
  if (taken == 0) return std::nullopt;
  const auto channels = static_cast<std::size_t>(track.channels);
  const auto first = track.samples.begin() + static_cast<std::ptrdiff_t>(start * channels);
  PcmSound piece{track.rate, track.channels, {first, first + static_cast<std::ptrdiff_t>(taken * channels)}};
  if (rate == 1) return piece;
  return timeStretched(piece, rate);
}

}  // namespace tovix::platform
