#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace tovix::player {

// The sound track of the clip a slot plays, following the slot's clock.
class SlotAudio {
 public:
  // The sound of the clip file `file`.
  using Factory = std::function<std::unique_ptr<SlotAudio>(const std::filesystem::path& file)>;

  virtual ~SlotAudio() = default;
  // Plays from `seconds` into the track at `rate`, the pitch kept; past the
  // end it stays silent.
  virtual void play(double seconds, double rate) = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
};

// Plays nothing: clips are silent until a sound output decodes their track.
class SilentSlotAudio final : public SlotAudio {
 public:
  static Factory factory();

  void play(double, double) override {}
  void pause() override {}
  void stop() override {}
};

}  // namespace tovix::player
