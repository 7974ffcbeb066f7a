#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "player/stage_layer.h"
#include "player/video_slot.h"

namespace tovix::player {

// The slot for every clip that is not stacked-alpha AV1, which means HEVC
// with an alpha layer. No decoder on this platform reads that layer, so
// every load fails, on the next loop turn, and the slot never shows a frame.
// Main loop only.
class AVSlot final : public VideoSlot {
 public:
  explicit AVSlot(platform::Executor& main) : main_(main) {}

  void load(const std::filesystem::path& file, Ready ready) override;
  // Nothing is ever loaded, so there is nothing to play, end or fail.
  void play(double) override {}
  void restart(double) override {}
  void pause() override {}
  double clipTime() const override { return 0; }
  void setOnEnd(Callback) override {}
  void setOnFail(Callback) override {}
  bool isMuted() const override { return muted_; }
  void setMuted(bool muted) override { muted_ = muted; }

  // Drops a pending load unanswered.
  void unload();
  StageLayer& layer() { return layer_; }

 private:
  void finishLoad(std::uint64_t id);

  platform::Executor& main_;
  StageLayer layer_;
  std::optional<std::filesystem::path> file_;
  Ready ready_;
  std::uint64_t loadID_ = 0;
  bool muted_ = true;
  platform::SequenceChecker sequence_{"AVSlot"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::player
