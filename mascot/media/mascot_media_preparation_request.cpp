#include "mascot/media/mascot_media_preparation_request.h"

#include <algorithm>

#include "mascot/media/video_cache_key.h"

namespace tovix::mascot {

namespace {

using Purpose = MascotMediaPreparationRequest::Purpose;
using Kind = MascotMediaPreparationRequest::Kind;

// The name of the first pose with `id`, else the id itself.
std::string poseName(const TovixAnimationConfig& config, const std::string& id) {
  const auto found =
      std::find_if(config.nodes.begin(), config.nodes.end(), [&id](const auto& n) { return n.id == id; });
  return found != config.nodes.end() ? found->name : id;
}

template <class Enum, std::size_t N>
std::optional<Enum> fromRawValue(std::string_view text, const Enum (&cases)[N]) {
  for (const Enum value : cases) {
    if (rawValue(value) == text) return value;
  }
  return std::nullopt;
}

}  // namespace

MascotMediaPreparationRequest::MascotMediaPreparationRequest(std::string id, MediaURL remoteURL,
                                                             const TovixAnimationConfig& config,
                                                             const TovixAnimationEdge& edge, Purpose purpose,
                                                             std::optional<std::string> appId,
                                                             std::optional<std::string> requestId)
    : id(std::move(id)),
      remoteURL(std::move(remoteURL)),
      cacheKey(stableCacheKey(this->remoteURL)),
      mascotName(config.name),
      purpose(purpose),
      kind(edge.isLoop ? Kind::loop : Kind::transition),
      edgeId(edge.id),
      sourceNodeId(edge.source),
      sourceNodeName(poseName(config, edge.source)),
      targetNodeId(edge.target),
      targetNodeName(poseName(config, edge.target)),
      appId(std::move(appId)),
      requestId(std::move(requestId)) {
  animationName = edge.isLoop ? targetNodeName + " loop" : sourceNodeName + " to " + targetNodeName;
}

std::optional<Purpose> MascotMediaPreparationRequest::purposeFrom(std::string_view text) {
  return fromRawValue(text, {Purpose::playback, Purpose::cacheWarmup});
}

std::optional<Kind> MascotMediaPreparationRequest::kindFrom(std::string_view text) {
  return fromRawValue(text, {Kind::loop, Kind::transition});
}

std::string_view rawValue(Purpose purpose) { return purpose == Purpose::playback ? "playback" : "cache_warmup"; }

std::string_view rawValue(Kind kind) { return kind == Kind::loop ? "loop" : "transition"; }

}  // namespace tovix::mascot
