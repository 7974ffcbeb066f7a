#include "player/clip_slot.h"

#include "player/av1_clip.h"

namespace tovix::player {

ClipSlot::ClipSlot(platform::Executor& main, platform::WorkQueue& pool, SlotAudio::Factory makeAudio)
    : hevc_(std::make_shared<AVSlot>(main)),
      av1_(std::make_shared<AV1Slot>(main, pool, std::move(makeAudio))),
      current_(hevc_.get()) {
  layer_.addSublayer(hevc_->layer());
  layer_.addSublayer(av1_->layer());
}

void ClipSlot::load(const std::filesystem::path& file, Ready ready) {
  sequence_.check();
  VideoSlot* chosen = AV1Clip::isAV1(file) ? static_cast<VideoSlot*>(av1_.get()) : hevc_.get();
  if (chosen != current_) {
    current_->pause();
    if (current_ == av1_.get()) {
      av1_->unload();
    } else {
      hevc_->unload();
    }
    current_ = chosen;
    hevc_->layer().setHidden(current_ != hevc_.get());
    av1_->layer().setHidden(current_ != av1_.get());
  }
  current_->load(file, std::move(ready));
}

void ClipSlot::setMuted(bool muted) {
  sequence_.check();
  hevc_->setMuted(muted);
  av1_->setMuted(muted);
}

void ClipSlot::setOnEnd(Callback onEnd) {
  sequence_.check();
  hevc_->setOnEnd(onEnd);
  av1_->setOnEnd(std::move(onEnd));
}

void ClipSlot::setOnFail(Callback onFail) {
  sequence_.check();
  hevc_->setOnFail(onFail);
  av1_->setOnFail(std::move(onFail));
}

void ClipSlot::unload() {
  sequence_.check();
  hevc_->unload();
  av1_->unload();
}

}  // namespace tovix::player
