#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mascot/media/media_url.h"
#include "mascot/media/tovix_animation_config.h"

namespace tovix::mascot {

// One clip of a mascot's animation graph that is to be made ready, named by
// the poses it joins.
struct MascotMediaPreparationRequest {
  enum class Purpose { playback, cacheWarmup };
  enum class Kind { loop, transition };

  // `remoteURL` is the clip the caller chose for `edge`; the edge need not
  // belong to `config` (unknown poses are named by their ids).
  MascotMediaPreparationRequest(std::string id, MediaURL remoteURL, const TovixAnimationConfig& config,
                                const TovixAnimationEdge& edge, Purpose purpose,
                                std::optional<std::string> appId = std::nullopt,
                                std::optional<std::string> requestId = std::nullopt);

  // Nothing for a text that is not a raw value.
  static std::optional<Purpose> purposeFrom(std::string_view rawValue);
  static std::optional<Kind> kindFrom(std::string_view rawValue);

  std::string id;
  MediaURL remoteURL;
  std::string cacheKey;
  std::string mascotName;
  Purpose purpose;
  Kind kind;
  std::string edgeId;
  std::string animationName;
  std::string sourceNodeId;
  std::string sourceNodeName;
  std::string targetNodeId;
  std::string targetNodeName;
  std::optional<std::string> appId;
  std::optional<std::string> requestId;

  friend bool operator==(const MascotMediaPreparationRequest&, const MascotMediaPreparationRequest&) = default;
};

std::string_view rawValue(MascotMediaPreparationRequest::Purpose purpose);
std::string_view rawValue(MascotMediaPreparationRequest::Kind kind);

}  // namespace tovix::mascot
