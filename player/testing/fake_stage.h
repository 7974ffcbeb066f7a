#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "player/stage.h"
#include "player/stage_layer.h"
#include "player/video_slot.h"

namespace tovix::player::testing {

// A clip slot that writes every call to a log and leaves the answers to the
// test: `answerLoad` settles the pending load, `end` and `fail` report.
class FakeVideoSlot final : public VideoSlot {
 public:
  explicit FakeVideoSlot(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

  void load(const std::filesystem::path& file, Ready ready) override;
  void play(double rate) override;
  void restart(double rate) override;
  void pause() override;
  double clipTime() const override { return clipTime_; }
  bool isMuted() const override { return muted_; }
  void setMuted(bool muted) override { muted_ = muted; }
  void setOnEnd(Callback onEnd) override { onEnd_ = std::move(onEnd); }
  void setOnFail(Callback onFail) override { onFail_ = std::move(onFail); }

  // Answers the pending load; false when none is pending.
  bool answerLoad(bool ok);
  bool loading() const { return static_cast<bool>(ready_); }
  const std::filesystem::path& file() const { return file_; }
  void end() { onEnd_(); }
  void fail() { onFail_(); }
  void setClipTime(double seconds) { clipTime_ = seconds; }

 private:
  void note(const std::string& what) { log_.push_back(name_ + " " + what); }

  std::vector<std::string>& log_;
  std::string name_;
  Ready ready_;
  std::filesystem::path file_;
  double clipTime_ = 0;
  bool muted_ = false;
  Callback onEnd_;
  Callback onFail_;
};

// Two fake slots, named "slot0" and "slot1", logging into `log`.
class FakeStage final : public Stage {
 public:
  std::array<VideoSlot*, 2> slots() override { return {&slot0, &slot1}; }
  void unload() override { log.push_back("unload"); }
  StageLayer* hostLayer() override { return &layer; }
  void layout(const StageRect& rect, double scale) override { laidOut = {rect, scale}; }
  FakeVideoSlot& slot(std::size_t index) { return index == 0 ? slot0 : slot1; }

  StageLayer layer;
  std::optional<std::pair<StageRect, double>> laidOut;
  std::vector<std::string> log;
  FakeVideoSlot slot0{log, "slot0"};
  FakeVideoSlot slot1{log, "slot1"};
};

}  // namespace tovix::player::testing
