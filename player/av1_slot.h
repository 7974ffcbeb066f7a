#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/executor.h"
#include "platform/sequence_checker.h"
#include "player/av1_clip.h"
#include "player/av1_decoder.h"
#include "player/slot_audio.h"
#include "player/stacked_renderer.h"
#include "player/stage_layer.h"
#include "player/video_slot.h"

namespace tovix::player {

// Plays one stacked-alpha AV1 clip into its layer: reads the clip on the
// background pool, decodes ahead of its own clip clock, and composites the
// frame due at each display tick. The tick repeats only while the clock runs.
// Lives in a shared_ptr: work in flight holds it weakly. Main loop only.
class AV1Slot final : public VideoSlot, public std::enable_shared_from_this<AV1Slot> {
 public:
  // Display ticks per second while playing.
  static constexpr double tickRate = 60;
  // Frames decoded ahead of the due frame.
  static constexpr std::size_t lookahead = 3;
  // How long after the read the first frame may take to decode.
  static constexpr double firstFrameTimeout = 10;
  static constexpr double firstFramePoll = 0.004;

  // `main` runs the slot, its timers and its clock; `pool` reads and decodes.
  // Both must outlive every piece of work the slot sets off.
  AV1Slot(platform::Executor& main, platform::WorkQueue& pool, SlotAudio::Factory makeAudio);
  ~AV1Slot() override;

  void load(const std::filesystem::path& file, Ready ready) override;
  void play(double rate) override;
  void restart(double rate) override;
  void pause() override;
  double clipTime() const override;
  bool isMuted() const override { return muted_; }
  void setMuted(bool muted) override;
  void setOnEnd(Callback onEnd) override { onEnd_ = std::move(onEnd); }
  void setOnFail(Callback onFail) override { onFail_ = std::move(onFail); }

  // Drops the clip, its decoder and sound, and a pending load unanswered. The
  // layer keeps the last picture.
  void unload();
  StageLayer& layer() { return layer_; }
  // The frame last taken for display; -1 for none.
  std::ptrdiff_t shownFrame() const { return shown_; }

 private:
  void prepare(std::uint64_t id, std::shared_ptr<const AV1Clip> clip);
  void waitForFirstFrame(std::uint64_t id, double since);
  // Takes the pending answer, unloads, then answers false.
  void failLoad();
  bool draw(const DecodedFrame& frame);
  void startTicking();
  void stopClock();
  void tick();

  platform::Executor& main_;
  platform::WorkQueue& pool_;
  SlotAudio::Factory makeAudio_;
  StageLayer layer_{true};
  StackedRenderer renderer_;
  Callback onEnd_;
  Callback onFail_;

  std::optional<std::filesystem::path> file_;
  std::shared_ptr<const AV1Clip> clip_;
  std::unique_ptr<AV1Decoder> decoder_;
  std::unique_ptr<SlotAudio> audio_;
  Ready ready_;
  // Raised by every load and unload; work in flight for an older value is
  // dropped.
  std::uint64_t loadID_ = 0;
  bool firstFrameShown_ = false;
  bool played_ = false;
  bool muted_ = true;

  // The clip clock: `baseTime` at the last anchoring, moving at `rate` since
  // the uptime `startedAt` while it runs.
  double baseTime_ = 0;
  std::optional<double> startedAt_;
  double rate_ = 1;
  std::ptrdiff_t shown_ = -1;
  platform::TimerHandle ticker_;
  platform::SequenceChecker sequence_{"AV1Slot"};
};

}  // namespace tovix::player
