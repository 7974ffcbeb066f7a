#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/executor.h"
#include "platform/serial_queue.h"
#include "player/av1_backend.h"
#include "player/av1_clip.h"
#include "player/decoded_frame.h"

namespace tovix::player {

// Decodes one clip's samples ahead of playback, strictly in order, on a serial
// queue of its own, and keeps the decoded frames until the slot takes them.
// want(), take(), reset() and hasFailed() belong to the main thread; they
// never wait for a decode.
class AV1Decoder {
 public:
  // Decodes on a serial queue over `pool` with dav1d; none when dav1d cannot
  // be opened. (There is no hardware decoder on this platform.)
  static std::unique_ptr<AV1Decoder> make(std::shared_ptr<const AV1Clip> clip, platform::WorkQueue& pool);
  AV1Decoder(std::shared_ptr<const AV1Clip> clip, std::unique_ptr<AV1Backend> backend, platform::WorkQueue& pool);
  ~AV1Decoder();
  AV1Decoder(const AV1Decoder&) = delete;
  AV1Decoder& operator=(const AV1Decoder&) = delete;

  // Asks for every sample up to `index` (clamped to the last) to be decoded.
  void want(std::size_t index);
  // The newest decoded frame after `last` and at most `target`; it and every
  // older decoded frame leave the decoder. Pass -1 as `last` for none yet.
  std::optional<std::pair<std::size_t, DecodedFrame>> take(std::size_t target, std::ptrdiff_t last);
  // Starts over from the first sample; decodes still running are discarded.
  void reset();
  // A decode failed. Stays true, also across reset().
  bool hasFailed() const;

 private:
  // What the queue's jobs share with the decoder, so a job running while the
  // decoder goes away finishes safely.
  struct State {
    std::shared_ptr<const AV1Clip> clip;
    std::unique_ptr<AV1Backend> backend;
    mutable std::mutex mutex;
    std::map<std::size_t, DecodedFrame> frames;
    std::size_t next = 0;
    std::ptrdiff_t wanted = -1;
    std::uint64_t generation = 0;
    bool failed = false;
  };
  static void pump(State& state);

  std::shared_ptr<State> state_;
  platform::SerialQueue queue_;
};

}  // namespace tovix::player
