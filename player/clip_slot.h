#pragma once

#include <memory>

#include "platform/sequence_checker.h"
#include "player/av1_slot.h"
#include "player/av_slot.h"
#include "player/stage_layer.h"
#include "player/video_slot.h"

namespace tovix::player {

// A slot that picks its engine per file: the AV1 slot for stacked-alpha AV1
// files, the HEVC slot for every other file. Only the engine in use has its
// layer shown. Main loop only.
class ClipSlot final : public VideoSlot {
 public:
  ClipSlot(platform::Executor& main, platform::WorkQueue& pool, SlotAudio::Factory makeAudio);

  void load(const std::filesystem::path& file, Ready ready) override;
  void play(double rate) override { current_->play(rate); }
  void restart(double rate) override { current_->restart(rate); }
  void pause() override { current_->pause(); }
  double clipTime() const override { return current_->clipTime(); }
  bool isMuted() const override { return current_->isMuted(); }
  // Mutes or unmutes both engines.
  void setMuted(bool muted) override;
  // Both engines get the callback.
  void setOnEnd(Callback onEnd) override;
  void setOnFail(Callback onFail) override;

  // Unloads both engines; the layers stay as they are.
  void unload();

  // Hidden at creation; the HEVC slot's layer under the AV1 slot's.
  StageLayer& layer() { return layer_; }
  AVSlot& hevc() { return *hevc_; }
  AV1Slot& av1() { return *av1_; }

 private:
  StageLayer layer_{true};
  std::shared_ptr<AVSlot> hevc_;
  std::shared_ptr<AV1Slot> av1_;
  VideoSlot* current_;
  platform::SequenceChecker sequence_{"ClipSlot"};
};

}  // namespace tovix::player
