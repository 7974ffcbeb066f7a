#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "player/decoded_frame.h"

namespace tovix::player {

// Something that decodes the samples of one clip, in order, on one thread at
// a time.
class AV1Backend {
 public:
  virtual ~AV1Backend() = default;
  // Decodes one compressed sample given with the clip's codec configuration;
  // none when the sample produced no picture. Throws AV1Exception(decoder).
  virtual std::optional<DecodedFrame> decode(const std::vector<std::uint8_t>& sample,
                                             const std::vector<std::uint8_t>& format) = 0;
  // Forgets pending state before decoding starts again from the first sample.
  virtual void flush() = 0;
};

}  // namespace tovix::player
