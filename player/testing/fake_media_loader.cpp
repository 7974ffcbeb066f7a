#include "player/testing/fake_media_loader.h"

#include <utility>

namespace tovix::player::testing {

namespace {

template <class Entries, class Answer>
bool answerAll(Entries& entries, const std::string& key, const Answer& answer) {
  Entries matching;
  std::erase_if(entries, [&](auto& entry) {
    if (entry.key != key) return false;
    matching.push_back(std::move(entry));
    return true;
  });
  for (auto& entry : matching) entry.done(answer);
  return !matching.empty();
}

}  // namespace

void FakeMediaLoader::file(const MediaRequest& request, FileDone done) {
  requests.push_back("file " + request.key + " " + request.url);
  files_.push_back({request.key, std::move(done)});
}

void FakeMediaLoader::image(const MediaRequest& request, PictureDone done) {
  requests.push_back("image " + request.key + " " + request.url);
  images_.push_back({request.key, std::move(done)});
}

void FakeMediaLoader::clipFile(const MediaRequest& request, ClipDone done) {
  requests.push_back("clip " + request.key + " " + request.url);
  clips_.push_back({request.key, std::move(done)});
}

bool FakeMediaLoader::answerFile(const std::string& key, std::optional<std::filesystem::path> file) {
  return answerAll(files_, key, file);
}

bool FakeMediaLoader::answerImage(const std::string& key, std::shared_ptr<const StillPicture> picture) {
  return answerAll(images_, key, picture);
}

bool FakeMediaLoader::answerClip(const std::string& key, std::optional<ClipFile> clip) {
  return answerAll(clips_, key, clip);
}

bool FakeMediaLoader::pending(const std::string& key) const {
  const auto has = [&key](const auto& entries) {
    for (const auto& entry : entries) {
      if (entry.key == key) return true;
    }
    return false;
  };
  return has(files_) || has(images_) || has(clips_);
}

void RecordingSoundOutput::play(const std::filesystem::path& file, double volume, bool loop) {
  log.push_back("play " + file.filename().string() + " " + std::to_string(volume).substr(0, 3) +
                (loop ? " loop" : " once"));
}

}  // namespace tovix::player::testing
