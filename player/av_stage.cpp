#include "player/av_stage.h"

namespace tovix::player {

AVStage::AVStage(platform::Executor& main, platform::WorkQueue& pool, const SlotAudio::Factory& makeAudio) {
  for (auto& slot : clipSlots_) {
    slot = std::make_unique<ClipSlot>(main, pool, makeAudio);
    layer_.addSublayer(slot->layer());
  }
  layer_.addSublayer(stillLayer_);
}

std::array<VideoSlot*, 2> AVStage::slots() { return {clipSlots_[0].get(), clipSlots_[1].get()}; }

void AVStage::unload() {
  sequence_.check();
  for (auto& slot : clipSlots_) slot->unload();
}

void AVStage::layout(const StageRect& rect, double scale) {
  sequence_.check();
  layer_.setFrame(rect);
  const StageRect filling{0, 0, rect.width, rect.height};
  const auto fill = [&](StageLayer& inner) {
    inner.setFrame(filling);
    inner.setContentsScale(scale);
  };
  fill(stillLayer_);
  for (auto& slot : clipSlots_) {
    fill(slot->layer());
    fill(slot->hevc().layer());
    fill(slot->av1().layer());
  }
}

}  // namespace tovix::player
