#include "mascot/media/mascot_delivery_localization.h"

#include <algorithm>

#include "mascot/media/video_cache_key.h"
#include "player/file_link.h"

namespace tovix::mascot {

using nlohmann::json;

namespace {

bool isObjectArray(const json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_array() &&
         std::all_of(found->begin(), found->end(), [](const json& element) { return element.is_object(); });
}

class Localizer {
 public:
  Localizer(const player::LinkTrust& trust, const LocalMediaLink& transform) : trust_(trust), transform_(transform) {}

  // Replaces `object[key]` by its local link when it is an admitted link.
  void rewrite(json& object, const std::string& key, MascotMediaKind kind) const {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return;
    const auto& text = found->get_ref<const std::string&>();
    if (!trust_.admits(text)) return;
    const auto url = MediaURL::parse(text);
    if (!url) return;
    if (auto local = transform_(*url, kind)) *found = std::move(*local);
  }

  void localizeVideos(json& videos) const {
    const std::string rendition(MascotDeliveryDocument::playableRendition(videos, trust_));
    rewrite(videos, rendition, MascotMediaKind::video);
    const auto variants = videos.find("variants");
    if (variants == videos.end() || !variants->is_object()) return;
    for (auto& variant : *variants) {
      if (variant.is_object()) rewrite(variant, rendition, MascotMediaKind::video);
    }
  }

  void localizeEdge(json& edge) const {
    if (const auto videos = edge.find("videos"); videos != edge.end() && videos->is_object()) localizeVideos(*videos);
    if (const auto sound = edge.find("sound"); sound != edge.end() && sound->is_object()) {
      rewrite(*sound, "url", MascotMediaKind::sound);
    }
  }

 private:
  const player::LinkTrust& trust_;
  const LocalMediaLink& transform_;
};

}  // namespace

void localize(MascotDeliveryDocument& document, const player::LinkTrust& trust, const LocalMediaLink& transform) {
  if (!document.root.is_object()) return;  // holds no graph to localize
  auto& graph = document.root["runtimeGraph"];
  if (!graph.is_object()) graph = json::object();
  const Localizer localizer(trust, transform);
  if (isObjectArray(graph, "edges")) {
    for (auto& edge : graph["edges"]) localizer.localizeEdge(edge);
  }
  if (isObjectArray(graph, "nodes")) {
    for (auto& node : graph["nodes"]) localizer.rewrite(node, "transparentThumbnailUrl", MascotMediaKind::image);
  }
}

LocalMediaLink cachedFileLinks(std::filesystem::path cacheFolder) {
  return
      [folder = cacheFolder.lexically_normal()](const MediaURL& link, MascotMediaKind) -> std::optional<std::string> {
        auto local = player::fileLink(folder / stableCacheKey(link));
        if (!local || !player::LinkTrust::madeHere(folder).admits(*local)) return std::nullopt;
        return local;
      };
}

}  // namespace tovix::mascot
