// The start-up eviction's keep-sets: what the installed mascots of every
// account on this machine name, read straight from their library files.
#include <functional>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "mascot/media/mascot_delivery_document.h"
#include "mascot/media/mascot_delivery_fingerprint.h"
#include "mascot/media/mascot_delivery_library.h"
#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "mascot/store/mascot_store.h"
#include "platform/files.h"
#include "platform/log.h"

namespace tovix::mascot {

namespace {

constexpr std::size_t kMaxLibraryBytes = 64 * 1024 * 1024;

// The signed-out library's folder, then each account's folder directly
// inside it. Symbolic links are not followed into.
std::vector<std::filesystem::path> libraryFolders(const std::filesystem::path& appSupportDir) {
  std::vector<std::filesystem::path> folders{appSupportDir};
  std::error_code error;
  for (std::filesystem::directory_iterator it(appSupportDir, error), end; !error && it != end; it.increment(error)) {
    std::error_code statusError;
    const auto status = it->symlink_status(statusError);
    if (!statusError && status.type() == std::filesystem::file_type::directory) folders.push_back(it->path());
  }
  return folders;
}

// Calls `visit` with the array of each folder's "mascots.json", in folder
// order, skipping folders without one. Stops at the first file that cannot be
// read, is not an array or makes `visit` throw, and returns its path.
std::optional<std::filesystem::path> visitLibraries(const std::filesystem::path& appSupportDir,
                                                    const std::function<void(const nlohmann::json&)>& visit) {
  for (const auto& folder : libraryFolders(appSupportDir)) {
    const auto file = folder / MascotStore::kFileName;
    std::error_code error;
    const auto text = platform::readFile(file, kMaxLibraryBytes, error);
    if (!text && error == std::errc::no_such_file_or_directory) continue;
    const auto json = text ? nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false) : nlohmann::json();
    if (!json.is_array()) return file;
    try {
      visit(json);
    } catch (const std::exception&) {
      return file;
    }
  }
  return std::nullopt;
}

// `object[key]` when present and not null; throws when it is not of `type`.
const nlohmann::json* member(const nlohmann::json& object, const char* key, nlohmann::json::value_t type,
                             bool required) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) {
    if (required) throw std::runtime_error(std::string("missing ") + key);
    return nullptr;
  }
  if (found->type() != type) throw std::runtime_error(std::string("wrong type of ") + key);
  return &*found;
}

const nlohmann::json& config(const nlohmann::json& element) {
  if (!element.is_object()) throw std::runtime_error("mascot is not an object");
  return *member(element, "config", nlohmann::json::value_t::object, true);
}

// Adds one installed mascot's clip descriptions and sound and thumbnail links.
void collectMediaReferences(const nlohmann::json& element, std::vector<TovixAnimationVideos>& videos,
                            std::vector<std::string>& links) {
  using Type = nlohmann::json::value_t;
  const auto& graph = config(element);
  std::vector<std::string> soundLinks;
  for (const auto& edge : *member(graph, "edges", Type::array, true)) {
    if (!edge.is_object()) throw std::runtime_error("edge is not an object");
    videos.push_back(TovixAnimationVideos::fromJson(*member(edge, "videos", Type::object, true)));
    if (const auto* sound = member(edge, "sound", Type::object, false))
      if (const auto* url = member(*sound, "url", Type::string, false)) soundLinks.push_back(url->get<std::string>());
  }
  links.insert(links.end(), soundLinks.begin(), soundLinks.end());
  if (const auto* nodes = member(graph, "nodes", Type::array, false))
    for (const auto& node : *nodes) {
      if (!node.is_object()) throw std::runtime_error("node is not an object");
      if (const auto* thumbnail = member(node, "transparentThumbnailUrl", Type::string, false))
        links.push_back(thumbnail->get<std::string>());
    }
}

std::optional<std::string> fingerprint(const nlohmann::json& element) {
  return MascotDeliveryFingerprint::of(TovixAnimationConfig::fromJson(config(element)));
}

// The files of the saved delivery of an installed configuration, which are
// the files that play here. A configuration that does not decode has none.
void collectDeliveredMedia(const nlohmann::json& element, const MascotDeliveryLibrary& deliveries,
                           std::set<std::string>& keys) {
  std::optional<std::string> print;
  try {
    print = fingerprint(element);
  } catch (const std::exception&) {
    return;
  }
  if (!print) return;
  const auto record = deliveries.record(*print);
  if (!record) return;
  const auto document = MascotDeliveryDocument::read(record->delivery);
  if (!document) return;
  for (const auto& file : document->mediaFiles(player::LinkTrust::delivered())) keys.insert(stableCacheKey(file.url));
}

}  // namespace

std::optional<std::set<std::string>> MascotStore::installedVideoCacheKeys(const std::filesystem::path& appSupportDir,
                                                                          const MascotDeliveryLibrary& deliveries) {
  std::vector<TovixAnimationVideos> videos;
  std::vector<std::string> links;
  std::vector<nlohmann::json> installed;
  const auto unreadable = visitLibraries(appSupportDir, [&](const nlohmann::json& library) {
    for (const auto& element : library) collectMediaReferences(element, videos, links);
    installed.insert(installed.end(), library.begin(), library.end());
  });
  if (unreadable) {
    platform::logLine("MascotStore", "could not read " + unreadable->string() + " for the video cache");
    return std::nullopt;
  }
  auto keys = VideoCache::referencedCacheKeys(videos);
  for (const auto& text : links)
    if (const auto url = MediaURL::parse(text)) keys.insert(stableCacheKey(*url));
  for (const auto& element : installed) collectDeliveredMedia(element, deliveries, keys);
  return keys;
}

std::optional<std::set<std::string>> MascotStore::installedDeliveryFingerprints(
    const std::filesystem::path& appSupportDir) {
  std::set<std::string> fingerprints;
  const auto unreadable = visitLibraries(appSupportDir, [&](const nlohmann::json& library) {
    for (const auto& element : library)
      if (auto print = fingerprint(element)) fingerprints.insert(std::move(*print));
  });
  if (unreadable) return std::nullopt;
  return fingerprints;
}

}  // namespace tovix::mascot
