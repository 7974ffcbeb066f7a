#include "platform/audio/pulse_voice.h"
#include <algorithm>

namespace tovix::platform {

PulseVoice::PulseVoice(std::shared_ptr<PulseConnection> connection, Executor& main, std::function<void()> ended)
    : connection_(std::move(connection)), main_(main), ended_(std::move(ended)) {}

PulseVoice::~PulseVoice() { stop(); }

void PulseVoice::start(std::shared_ptr<const PcmSound> sound, double volume, bool loop) {
  sequence_.check();
  const PulseConnection::Lock lock(*connection_);
  if (stopped_) return;
  cursor_.emplace(sound, volume, loop);
  sound_ = std::move(sound);
  connection_->whenReady(*this);
}

void PulseVoice::setPlaying(bool playing) {
  sequence_.check();
  const PulseConnection::Lock lock(*connection_);
  if (stopped_) return;
  playing_ = playing;
  applyPlaying();
}

void PulseVoice::applyPlaying() {
  if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY) return;
  if (auto* corking = pa_stream_cork(stream_, playing_ ? 0 : 1, nullptr, nullptr)) pa_operation_unref(corking);
}

void PulseVoice::stop() {
  sequence_.check();
  const PulseConnection::Lock lock(*connection_);
  stopped_ = true;
  connection_->forget(*this);
  releaseStream();
  cursor_.reset();
  sound_.reset();
}

void PulseVoice::connect(pa_context* context) {
  if (stopped_ || !sound_) return;
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(sound_->rate),
                            static_cast<std::uint8_t>(sound_->channels)};
  stream_ = pa_stream_new(context, "Sound", &spec, nullptr);
  if (!stream_) return;
  pa_stream_set_write_callback(stream_, &PulseVoice::onWritable, this);
  pa_stream_set_state_callback(stream_, &PulseVoice::onStreamState, this);
  // A paused sound connects corked, so it starts where it is when played.
  const auto corked = playing_ ? PA_STREAM_NOFLAGS : PA_STREAM_START_CORKED;
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | corked);
  // Sounds go with what is on screen: keep the server's buffer short.
  constexpr pa_usec_t kLatency = 50'000;
  const auto unset = static_cast<std::uint32_t>(-1);
  const auto target = static_cast<std::uint32_t>(pa_usec_to_bytes(kLatency, &spec));
  const pa_buffer_attr buffer{unset, target, unset, unset, unset};
  if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0) releaseStream();
}

void PulseVoice::onStreamState(pa_stream* stream, void* self) {
  // Play or pause may have come while the stream was still connecting.
  if (pa_stream_get_state(stream) == PA_STREAM_READY) static_cast<PulseVoice*>(self)->applyPlaying();
}

void PulseVoice::onWritable(pa_stream* stream, std::size_t bytes, void* self) {
  auto& voice = *static_cast<PulseVoice*>(self);
  // The server's buffer blocks may be smaller than what it asks for.
  while (bytes > 0 && voice.cursor_ && !voice.drain_) {
    void* data = nullptr;
    auto size = bytes;
    if (pa_stream_begin_write(stream, &data, &size) < 0 || !data) return;
    const auto written = voice.cursor_->read(static_cast<float*>(data), size / sizeof(float));
    if (written == 0) {
      pa_stream_cancel_write(stream);
    } else {
      pa_stream_write(stream, data, written * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE);
    }
    if (voice.cursor_->finished()) voice.drain_ = pa_stream_drain(stream, &PulseVoice::onDrained, self);
    if (written == 0) return;
    bytes -= std::min(bytes, written * sizeof(float));
  }
}

void PulseVoice::onDrained(pa_stream*, int success, void* self) {
  auto& voice = *static_cast<PulseVoice*>(self);
  if (success && !voice.stopped_) voice.main_.post([voice = voice.self_] {
      if (const auto alive = voice.lock()) alive->reportEnded();
    });
}

void PulseVoice::reportEnded() {
  sequence_.check();
  if (endReported_) return;
  endReported_ = true;
  if (ended_) ended_();
}

void PulseVoice::releaseStream() {
  if (drain_) {
    pa_operation_cancel(drain_);
    pa_operation_unref(drain_);
    drain_ = nullptr;
  }
  if (!stream_) return;
  pa_stream_set_write_callback(stream_, nullptr, nullptr);
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
}

}  // namespace tovix::platform
