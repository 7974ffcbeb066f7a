#include "mascot/media/playable_clip_links.h"

#include "mascot/media/mascot_delivery_document.h"

namespace tovix::mascot {

PlayableClipLinks PlayableClipLinks::of(const MascotDeliveryDocument& document, const player::LinkTrust& trust) {
  PlayableClipLinks links(trust);
  const auto graph = document.root.find("runtimeGraph");
  if (graph == document.root.end() || !graph->is_object()) return links;
  const auto edges = graph->find("edges");
  if (edges == graph->end() || !edges->is_array()) return links;
  for (const auto& edge : *edges) {
    if (!edge.is_object()) continue;
    const auto id = edge.find("id");
    const auto videos = edge.find("videos");
    if (id == edge.end() || !id->is_string() || videos == edge.end() || !videos->is_object()) continue;
    if (MascotDeliveryDocument::playableRendition(*videos, trust) != "av1") continue;
    const auto av1 = videos->find("av1");
    if (av1 == videos->end() || !av1->is_string() || !trust.admits(av1->get_ref<const std::string&>())) continue;
    if (auto url = MediaURL::parse(av1->get_ref<const std::string&>())) {
      links.av1ByEdgeId_.try_emplace(id->get<std::string>(), std::move(*url));
    }
  }
  return links;
}

std::optional<MediaURL> PlayableClipLinks::clip(const TovixAnimationEdge& edge) const {
  if (const auto av1 = av1ByEdgeId_.find(edge.id); av1 != av1ByEdgeId_.end()) return av1->second;
  if (!edge.videos.hevc || !trust_.admits(*edge.videos.hevc)) return std::nullopt;
  return MediaURL::parse(*edge.videos.hevc);
}

}  // namespace tovix::mascot
