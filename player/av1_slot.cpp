#include "player/av1_slot.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace tovix::player {

AV1Slot::AV1Slot(platform::Executor& main, platform::WorkQueue& pool, SlotAudio::Factory makeAudio)
    : main_(main), pool_(pool), makeAudio_(std::move(makeAudio)) {}

AV1Slot::~AV1Slot() { ticker_.cancel(); }

void AV1Slot::load(const std::filesystem::path& file, Ready ready) {
  sequence_.check();
  pause();
  if (file_ == file && !played_) {
    if (firstFrameShown_) {
      ready(true);
    } else {
      ready_ = std::move(ready);
    }
    return;
  }
  unload();
  file_ = file;
  ready_ = std::move(ready);
  const auto id = loadID_;
  pool_.post([weak = weak_from_this(), &main = main_, file, id] {
    std::shared_ptr<const AV1Clip> clip;
    try {
      clip = std::make_shared<const AV1Clip>(AV1Clip::read(file));
    } catch (const std::exception&) {  // Any failure to read means no clip.
    }
    main.post([weak, id, clip = std::move(clip)] {
      if (auto self = weak.lock()) self->prepare(id, clip);
    });
  });
}

void AV1Slot::prepare(std::uint64_t id, std::shared_ptr<const AV1Clip> clip) {
  if (id != loadID_) return;
  auto decoder = clip ? AV1Decoder::make(clip, pool_) : nullptr;
  if (!decoder) return failLoad();
  clip_ = std::move(clip);
  decoder_ = std::move(decoder);
  if (clip_->sound) audio_ = makeAudio_(*clip_->sound);
  decoder_->want(lookahead);
  waitForFirstFrame(id, main_.uptime());
}

void AV1Slot::waitForFirstFrame(std::uint64_t id, double since) {
  if (id != loadID_ || !decoder_) return;
  if (auto taken = decoder_->take(0, -1)) {
    shown_ = 0;
    firstFrameShown_ = draw(taken->second);
    if (!firstFrameShown_) return failLoad();
    if (auto ready = std::exchange(ready_, nullptr)) ready(true);
    return;
  }
  if (decoder_->hasFailed() || main_.uptime() - since > firstFrameTimeout) return failLoad();
  main_.postAfter(firstFramePoll, [weak = weak_from_this(), id, since] {
    if (auto self = weak.lock()) self->waitForFirstFrame(id, since);
  });
}

void AV1Slot::failLoad() {
  auto ready = std::exchange(ready_, nullptr);
  unload();
  if (ready) ready(false);
}

bool AV1Slot::draw(const DecodedFrame& frame) {
  return layer_.paint([&](RgbaImage& image) { return renderer_.render(frame, image); });
}

void AV1Slot::play(double rate) {
  sequence_.check();
  if (!clip_) return;
  played_ = true;
  baseTime_ = clipTime();
  rate_ = rate;
  startedAt_ = main_.uptime();
  if (!muted_ && audio_) audio_->play(baseTime_, rate);
  startTicking();
}

void AV1Slot::restart(double rate) {
  sequence_.check();
  if (!decoder_) return;
  stopClock();
  if (audio_) audio_->stop();
  baseTime_ = 0;
  shown_ = -1;
  decoder_->reset();
  decoder_->want(lookahead);
  play(rate);
}

void AV1Slot::pause() {
  sequence_.check();
  if (!startedAt_) return;
  baseTime_ = clipTime();
  stopClock();
  if (audio_) audio_->pause();
}

double AV1Slot::clipTime() const {
  double time = baseTime_;
  if (startedAt_) time += (main_.uptime() - *startedAt_) * rate_;
  if (clip_) time = std::min(time, clip_->duration);
  return std::isfinite(time) ? std::max(time, 0.0) : 0.0;
}

void AV1Slot::setMuted(bool muted) {
  sequence_.check();
  muted_ = muted;
  if (!audio_) return;
  if (muted) {
    audio_->stop();
  } else if (startedAt_) {
    audio_->play(clipTime(), rate_);
  }
}

void AV1Slot::unload() {
  sequence_.check();
  stopClock();
  if (audio_) audio_->stop();
  audio_.reset();
  decoder_.reset();
  clip_.reset();
  file_.reset();
  ready_ = nullptr;
  ++loadID_;
  firstFrameShown_ = false;
  played_ = false;
  baseTime_ = 0;
  shown_ = -1;
}

void AV1Slot::startTicking() {
  if (!ticker_.isCancelled()) return;
  ticker_ = main_.repeat(1 / tickRate, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->tick();
  });
}

void AV1Slot::stopClock() {
  startedAt_.reset();
  ticker_.cancel();
  ticker_ = {};
}

void AV1Slot::tick() {
  if (!clip_ || !decoder_) return;
  if (decoder_->hasFailed()) {
    stopClock();
    if (auto onFail = onFail_) onFail();
    return;
  }
  const double time = clipTime();
  const auto target = clip_->frameIndex(time);
  if (shown_ < static_cast<std::ptrdiff_t>(target)) {
    if (auto taken = decoder_->take(target, shown_)) {
      shown_ = static_cast<std::ptrdiff_t>(taken->first);
      draw(taken->second);
    }
  }
  decoder_->want(target + lookahead);
  const auto last = static_cast<std::ptrdiff_t>(clip_->frames.size()) - 1;
  if (time >= clip_->duration && shown_ >= last) {
    baseTime_ = clip_->duration;
    stopClock();
    if (auto onEnd = onEnd_) onEnd();
  }
}

}  // namespace tovix::player
