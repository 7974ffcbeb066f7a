#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "player/media_link.h"
#include "player/media_loader.h"

namespace tovix::platform {
class HttpClient;
class WorkQueue;
}  // namespace tovix::platform

namespace tovix::player {

class DownloadFolder;

// A player's downloads: one download per key however many ask, the most
// recently used `capacity` files kept in a folder of the cache's own inside
// the process folder, and the still pictures it decoded. Only a 2xx answer is
// a download. State lives on the main loop; downloads, decoding and measuring
// run on the background queue.
class FileCache final : public MediaLoader {
 public:
  // Both must be set; they read a local file and may run on any thread.
  struct Readers {
    std::function<std::shared_ptr<const StillPicture>(const std::filesystem::path&)> decodePicture;
    std::function<std::optional<ClipFile>(const std::filesystem::path&)> measureClip;
  };

  // `main`, `background` and `http` must outlive the work the cache sends them.
  struct Surroundings {
    platform::WorkQueue& main;
    platform::WorkQueue& background;
    platform::HttpClient& http;
  };

  static constexpr std::size_t kPlayerCapacity = 16;

  // Without a process folder nothing remote can be downloaded.
  static std::shared_ptr<FileCache> create(Surroundings surroundings, std::shared_ptr<const DownloadFolder> process,
                                           Readers readers, MediaLinkPolicy policy,
                                           std::size_t capacity = kPlayerCapacity);
  ~FileCache() override;

  void file(const MediaRequest& request, FileDone done) override;
  void image(const MediaRequest& request, PictureDone done) override;
  void clipFile(const MediaRequest& request, ClipDone done) override;

  // Closes the cache for good: downloads in flight are dropped with their
  // callers, every file and picture is forgotten and the folder is deleted.
  void clear();

  // The cache's own folder; made at the first download.
  const std::filesystem::path& folder() const { return folder_; }

  // Callbacks hold the cache weakly, so it only exists through create().
  class Token {
    friend class FileCache;
    Token() = default;
  };
  FileCache(Token, Surroundings surroundings, std::shared_ptr<const DownloadFolder> process, Readers readers,
            MediaLinkPolicy policy, std::size_t capacity);

 private:
  void startDownload(const MediaRequest& request);
  void finish(const std::string& key, std::optional<std::filesystem::path> result);
  void touch(const std::string& key);
  void evict();
  // Runs `read` on the background queue, then `deliver` on the main loop while
  // the cache is alive and open.
  template <class Result>
  void readInBackground(std::function<Result()> read, std::function<void(FileCache&, Result)> deliver);

  Surroundings surroundings_;
  std::shared_ptr<const DownloadFolder> process_;
  Readers readers_;
  MediaLinkPolicy policy_;
  std::size_t capacity_;
  std::filesystem::path folder_;
  std::deque<std::string> order_;
  std::map<std::string, std::filesystem::path> files_;
  std::map<std::string, std::shared_ptr<const StillPicture>> images_;
  std::map<std::string, std::vector<FileDone>> waiting_;
  // Shared with the downloads in flight, which skip writing once it is set.
  std::shared_ptr<std::atomic<bool>> closed_ = std::make_shared<std::atomic<bool>>(false);
  platform::SequenceChecker sequence_{"FileCache"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::player
