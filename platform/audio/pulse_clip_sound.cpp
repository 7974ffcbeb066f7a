#include "platform/audio/pulse_clip_sound.h"

#include "platform/audio/clip_piece.h"
#include "platform/audio/pulse_connection.h"
#include "platform/audio/pulse_voice.h"
#include "platform/audio/sound_decoder.h"

namespace tovix::platform {
namespace {

// However slowly a clip plays, its sound is cut off after this long.
constexpr double kLongestClipSeconds = 180;

}  // namespace

PulseClipSound::PulseClipSound(std::shared_ptr<PulseConnection> connection, Executor& main, WorkQueue& work,
                               std::shared_ptr<const SoundDecoder> decoder, std::filesystem::path file,
                               std::function<void()> ended)
    : connection_(std::move(connection)),
      main_(main),
      work_(work),
      decoder_(std::move(decoder)),
      file_(std::move(file)),
      ended_(std::move(ended)) {}

PulseClipSound::~PulseClipSound() = default;

void PulseClipSound::play(double seconds, double rate) {
  stop();
  wanted_ = Request{seconds, rate};
  switch (track_) {
    case Track::unread:
      track_ = Track::reading;
      work_.post([decoder = decoder_, file = file_, &main = main_, alive = std::weak_ptr(generation_), this] {
        auto track = decoder->decode(file);
        main.post([alive, this, track = track ? std::make_shared<const PcmSound>(std::move(*track)) : nullptr] {
          if (alive.lock()) decoded(track);
        });
      });
      break;
    case Track::reading:
      break;
    case Track::read:
      cut(*wanted_);
      break;
  }
}

void PulseClipSound::decoded(std::shared_ptr<const PcmSound> track) {
  track_ = Track::read;
  sound_ = std::move(track);
  if (wanted_) cut(*wanted_);
}

void PulseClipSound::cut(Request request) {
  wanted_.reset();
  if (!sound_) return;
  work_.post([track = sound_, request, &main = main_, generation = std::weak_ptr(generation_), id = *generation_,
              this] {
    auto piece = clipPiece(*track, request.seconds, request.rate, kLongestClipSeconds);
    if (!piece) return;
    main.post([generation, id, this, piece = std::make_shared<const PcmSound>(std::move(*piece))] {
      const auto current = generation.lock();
      if (current && *current == id) start(piece);
    });
  });
}

void PulseClipSound::start(std::shared_ptr<const PcmSound> piece) {
  // The stream goes as soon as the sound has played out, so an ended clip
  // holds nothing open on the server.
  voice_ = std::make_shared<PulseVoice>(connection_, main_, [this] {
    voice_.reset();
    if (ended_) ended_();
  });
  voice_->setSelf(voice_);
  voice_->start(std::move(piece), 1, false);
  voice_->setPlaying(true);
}

void PulseClipSound::pause() {
  ++*generation_;
  wanted_.reset();
  if (voice_) voice_->setPlaying(false);
}

void PulseClipSound::stop() {
  ++*generation_;
  wanted_.reset();
  voice_.reset();
}

}  // namespace tovix::platform
