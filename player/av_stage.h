#pragma once

#include <array>
#include <memory>

#include "platform/sequence_checker.h"
#include "player/clip_slot.h"
#include "player/stage.h"
#include "player/stage_layer.h"

namespace tovix::player {

// The stage as layers: two clip slots and, over them, a still layer for pose
// pictures. `layer()` holds them bottom to top: clip slot 0, clip slot 1, the
// still layer. Main loop only.
class AVStage final : public Stage {
 public:
  AVStage(platform::Executor& main, platform::WorkQueue& pool, const SlotAudio::Factory& makeAudio);

  std::array<VideoSlot*, 2> slots() override;
  void unload() override;

  // Puts the stage at `rect` in its host and sizes every inner layer to fill
  // it at `scale` pixels per point.
  void layout(const StageRect& rect, double scale) override;
  StageLayer* hostLayer() override { return &layer_; }

  StageLayer& layer() { return layer_; }
  // Hidden at creation.
  StageLayer& stillLayer() { return stillLayer_; }
  ClipSlot& clipSlot(std::size_t index) { return *clipSlots_.at(index); }

 private:
  StageLayer layer_;
  std::array<std::unique_ptr<ClipSlot>, 2> clipSlots_;
  StageLayer stillLayer_{true};
  platform::SequenceChecker sequence_{"AVStage"};
};

}  // namespace tovix::player
