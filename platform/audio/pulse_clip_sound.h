#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/clip_sound.h"
#include "platform/executor.h"
#include "platform/audio/pcm_sound.h"

namespace tovix::platform {

class PulseConnection;
class PulseVoice;
class SoundDecoder;

// A clip's sound track on the desktop's audio server. The track is decoded on
// `work` at the first play and kept; every play() cuts the part from its
// position and, at a rate other than 1, stretches it there too, then streams
// it from memory. Nothing runs while it is paused, stopped or past the end.
class PulseClipSound final : public ClipSound {
 public:
  // `ended` (may be empty) runs on `main` when a played sound reaches its end.
  PulseClipSound(std::shared_ptr<PulseConnection> connection, Executor& main, WorkQueue& work,
                 std::shared_ptr<const SoundDecoder> decoder, std::filesystem::path file,
                 std::function<void()> ended = {});
  ~PulseClipSound() override;
  PulseClipSound(const PulseClipSound&) = delete;
  PulseClipSound& operator=(const PulseClipSound&) = delete;

  void play(double seconds, double rate) override;
  void pause() override;
  void stop() override;

 private:
  struct Request {
    double seconds;
    double rate;
  };
  // Runs `job` on `work` and `then` with its result on `main`, unless a later
  // play(), pause() or stop() came first.
  template <class Job, class Then>
  void offMain(Job job, Then then);
  void decoded(std::shared_ptr<const PcmSound> track);
  void cut(Request request);
  void start(std::shared_ptr<const PcmSound> piece);

  std::shared_ptr<PulseConnection> connection_;
  Executor& main_;
  WorkQueue& work_;
  std::shared_ptr<const SoundDecoder> decoder_;
  std::filesystem::path file_;
  std::function<void()> ended_;
  enum class Track { unread, reading, read } track_ = Track::unread;
  std::shared_ptr<const PcmSound> sound_;  // none once read: the file holds no playable sound
  std::optional<Request> wanted_;
  // Raised by every call; work that finds it changed is dropped.
  std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
  std::shared_ptr<PulseVoice> voice_;
};

}  // namespace tovix::platform
