#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/media_loader.h"
#include "player/sound_output.h"

namespace tovix::player::testing {

// A loader that answers only when the test says so, by key.
class FakeMediaLoader final : public MediaLoader {
 public:
  void file(const MediaRequest& request, FileDone done) override;
  void image(const MediaRequest& request, PictureDone done) override;
  void clipFile(const MediaRequest& request, ClipDone done) override;

  // Answer every pending request for `key`; false when there was none.
  bool answerFile(const std::string& key, std::optional<std::filesystem::path> file);
  bool answerImage(const std::string& key, std::shared_ptr<const StillPicture> picture);
  bool answerClip(const std::string& key, std::optional<ClipFile> clip);
  bool pending(const std::string& key) const;

  // "file <key> <url>", "image ...", "clip ..." for every request, in order.
  std::vector<std::string> requests;

 private:
  template <class Done>
  struct Pending {
    std::string key;
    Done done;
  };
  std::vector<Pending<FileDone>> files_;
  std::vector<Pending<PictureDone>> images_;
  std::vector<Pending<ClipDone>> clips_;
};

// A sound output that writes every call to `log`.
class RecordingSoundOutput final : public SoundOutput {
 public:
  void play(const std::filesystem::path& file, double volume, bool loop) override;
  void stop(bool onlyLooping) override { log.push_back(onlyLooping ? "stop looping" : "stop all"); }
  void pause() override { log.push_back("pause"); }
  void resume() override { log.push_back("resume"); }

  std::vector<std::string> log;
};

}  // namespace tovix::player::testing
