#pragma once

#include <pulse/stream.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/executor.h"
#include "platform/audio/pcm_cursor.h"
#include "platform/audio/pulse_connection.h"
#include "platform/sequence_checker.h"

namespace tovix::platform {

// One sound's playback stream. Created and driven on the main thread; the
// stream's callbacks run on the connection's thread under its lock, which
// every method here takes too.
class PulseVoice final : public PulseConnection::Client {
 public:
  PulseVoice(std::shared_ptr<PulseConnection> connection, Executor& main, std::function<void()> ended);
  ~PulseVoice();
  PulseVoice(const PulseVoice&) = delete;
  PulseVoice& operator=(const PulseVoice&) = delete;

  // Lets `self` be reported to the main loop when a one-shot sound ends.
  void setSelf(std::weak_ptr<PulseVoice> self) { self_ = std::move(self); }
  // The decoded sound arrived: ask for a stream for it.
  void start(std::shared_ptr<const PcmSound> sound, double volume, bool loop);
  void setPlaying(bool playing);
  void stop();

  void connect(pa_context* context) override;

 private:
  static void onStreamState(pa_stream* stream, void* self);
  static void onWritable(pa_stream* stream, std::size_t bytes, void* self);
  static void onDrained(pa_stream* stream, int success, void* self);
  void applyPlaying();
  void releaseStream();
  void reportEnded();

  std::shared_ptr<PulseConnection> connection_;
  Executor& main_;
  std::function<void()> ended_;
  std::weak_ptr<PulseVoice> self_;
  // Under the connection's lock.
  std::shared_ptr<const PcmSound> sound_;
  std::optional<PcmCursor> cursor_;
  pa_stream* stream_ = nullptr;
  pa_operation* drain_ = nullptr;
  bool playing_ = false;
  bool stopped_ = false;
  // Main thread only.
  bool endReported_ = false;
  SequenceChecker sequence_{"PulseVoice"};
};

}  // namespace tovix::platform
