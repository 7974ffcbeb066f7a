#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovix::player {

// One piece of remote media asked of a loader.
struct MediaRequest {
  std::string url;
  // The caller's name for the content: equal keys mean the same content.
  std::string key;
  // The file's extension when the caller knows it; else the link's own.
  std::string extension;
};

// What a clip file holds, as far as the player needs to know.
struct ClipFile {
  // Finite and above 0.
  double seconds = 0;
  // At least one audio track.
  bool voiced = false;

  bool operator==(const ClipFile&) const = default;
};

// A decoded still picture: rows of premultiplied RGBA, top row first.
struct StillPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> premultipliedRgba;
};

// Local copies and readings of remote media. Called on the main loop; each
// `done` runs there too, at most once, sometimes before the call returns.
class MediaLoader {
 public:
  using FileDone = std::function<void(std::optional<std::filesystem::path>)>;
  using PictureDone = std::function<void(std::shared_ptr<const StillPicture>)>;
  using ClipDone = std::function<void(std::optional<ClipFile>)>;

  virtual ~MediaLoader() = default;

  virtual void file(const MediaRequest& request, FileDone done) = 0;
  virtual void image(const MediaRequest& request, PictureDone done) = 0;
  virtual void clipFile(const MediaRequest& request, ClipDone done) = 0;
};

}  // namespace tovix::player
