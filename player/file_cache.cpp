#include "player/file_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/executor.h"
#include "platform/files.h"
#include "platform/http_client.h"
#include "platform/uuid.h"
#include "player/download_folder.h"
#include "player/tree_removal.h"

namespace tovix::player {

namespace {

bool isRegularFile(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Fetches `url` into `destination`; nothing for a failed transfer, an answer
// outside 2xx or a failed write. Runs on the background queue.
std::optional<std::filesystem::path> download(platform::HttpClient& http, const std::string& url,
                                              const std::filesystem::path& destination,
                                              const std::atomic<bool>& closed) {
  platform::HttpClientResponse response;
  try {
    response = http.perform(platform::HttpClientRequest{.url = url});
  } catch (const platform::HttpTransferError&) {
    return std::nullopt;
  }
  if (response.statusCode < 200 || response.statusCode > 299 || closed) return std::nullopt;
  if (platform::writeFileAtomically(destination, response.body, {.mode = 0600, .durable = false})) return std::nullopt;
  return destination;
}

}  // namespace

std::shared_ptr<FileCache> FileCache::create(Surroundings surroundings, std::shared_ptr<const DownloadFolder> process,
                                             Readers readers, MediaLinkPolicy policy, std::size_t capacity) {
  return std::make_shared<FileCache>(Token(), surroundings, std::move(process), std::move(readers), std::move(policy),
                                     capacity);
}

FileCache::FileCache(Token, Surroundings surroundings, std::shared_ptr<const DownloadFolder> process, Readers readers,
                     MediaLinkPolicy policy, std::size_t capacity)
    : surroundings_(surroundings),
      process_(std::move(process)),
      readers_(std::move(readers)),
      policy_(std::move(policy)),
      capacity_(capacity) {
  if (process_) folder_ = process_->path() / platform::Uuid::random().text();
}

FileCache::~FileCache() {
  closed_->store(true);
  if (!folder_.empty()) removeTreeWithoutFollowing(folder_);
}

void FileCache::file(const MediaRequest& request, FileDone done) {
  sequence_.check();
  const MediaLink link = MediaLink::classify(request.url, policy_);
  if (link.kind == MediaLink::Kind::localFile) {
    done(isRegularFile(link.file) ? std::optional(link.file) : std::nullopt);
    return;
  }
  if (link.kind == MediaLink::Kind::refused) {
    done(std::nullopt);
    return;
  }
  if (*closed_) return;
  if (const auto hit = files_.find(request.key); hit != files_.end()) {
    touch(request.key);
    done(hit->second);
    return;
  }
  if (const auto inFlight = waiting_.find(request.key); inFlight != waiting_.end()) {
    inFlight->second.push_back(std::move(done));
    return;
  }
  waiting_[request.key].push_back(std::move(done));
  startDownload(request);
}

void FileCache::startDownload(const MediaRequest& request) {
  if (folder_.empty() || platform::createPrivateFolder(folder_)) {
    finish(request.key, std::nullopt);
    return;
  }
  const auto extension = downloadExtension(request.url, request.extension);
  const std::filesystem::path destination =
      folder_ / (platform::Uuid::random().text() + (extension ? "." + *extension : std::string()));
  surroundings_.background.post([this, entry = lifetime_.entry(), &http = surroundings_.http,
                                 &main = surroundings_.main, closed = closed_, url = request.url, key = request.key,
                                 destination] {
    auto result = download(http, url, destination, *closed);
    main.post([this, entry, key, result = std::move(result)] {
      if (entry.enter()) {
        finish(key, result);
      } else if (result) {
        ::unlink(result->c_str());
      }
    });
  });
}

void FileCache::finish(const std::string& key, std::optional<std::filesystem::path> result) {
  sequence_.check();
  if (*closed_) {
    if (result) ::unlink(result->c_str());
    return;
  }
  if (result) {
    files_[key] = *result;
    touch(key);
    evict();
  }
  const auto entry = waiting_.find(key);
  if (entry == waiting_.end()) return;
  const std::vector<FileDone> callers = std::move(entry->second);
  waiting_.erase(entry);
  for (const FileDone& done : callers) done(result);
}

void FileCache::touch(const std::string& key) {
  std::erase(order_, key);
  order_.push_back(key);
}

void FileCache::evict() {
  while (order_.size() > capacity_) {
    const std::string key = order_.front();
    order_.pop_front();
    if (const auto file = files_.find(key); file != files_.end()) {
      ::unlink(file->second.c_str());
      files_.erase(file);
    }
  }
}

template <class Result>
void FileCache::readInBackground(std::function<Result()> read, std::function<void(FileCache&, Result)> deliver) {
  surroundings_.background.post(
      [this, entry = lifetime_.entry(), &main = surroundings_.main, read = std::move(read),
       deliver = std::move(deliver)] {
        main.post([this, entry, deliver, result = read()] {
          if (entry.enter() && !*closed_) deliver(*this, result);
        });
      });
}

void FileCache::image(const MediaRequest& request, PictureDone done) {
  sequence_.check();
  if (const auto known = images_.find(request.key); known != images_.end()) {
    done(known->second);
    return;
  }
  file(request, [this, entry = lifetime_.entry(), key = request.key, done](std::optional<std::filesystem::path> path) {
    if (!entry.enter()) return;
    if (!path) {
      done(nullptr);
      return;
    }
    readInBackground<std::shared_ptr<const StillPicture>>(
        [decode = readers_.decodePicture, path = *path] { return decode(path); },
        [key, done](FileCache& owner, std::shared_ptr<const StillPicture> picture) {
          if (picture) owner.images_[key] = picture;
          done(picture);
        });
  });
}

void FileCache::clipFile(const MediaRequest& request, ClipDone done) {
  sequence_.check();
  file(request, [this, entry = lifetime_.entry(), done](std::optional<std::filesystem::path> path) {
    if (!entry.enter()) return;
    if (!path) {
      done(std::nullopt);
      return;
    }
    readInBackground<std::optional<ClipFile>>(
        [measure = readers_.measureClip, path = *path] { return measure(path); },
        [done](FileCache&, std::optional<ClipFile> clip) {
          const bool playable = clip && std::isfinite(clip->seconds) && clip->seconds > 0;
          done(playable ? clip : std::nullopt);
        });
  });
}

void FileCache::clear() {
  sequence_.check();
  closed_->store(true);
  waiting_.clear();
  files_.clear();
  order_.clear();
  images_.clear();
  if (!folder_.empty()) removeTreeWithoutFollowing(folder_);
}

}  // namespace tovix::player
