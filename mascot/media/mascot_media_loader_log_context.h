#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mascot/media/video_preparation_progress.h"
#include "platform/uuid.h"

namespace tovix::mascot {

// The diagnostic fields recorded with a loading card.
struct MascotMediaLoaderLogContext {
  // Which surface shows the card.
  enum class Source { activationShell, runtimeActivation, graphMedia };

  static std::optional<Source> sourceFrom(std::string_view rawValue);

  Source source = Source::activationShell;
  std::optional<platform::Uuid> activationId;
  std::optional<std::string> preparationId;
  std::optional<std::string> cacheKey;
  std::optional<std::string> animationName;
  std::string mascotName;
  std::optional<VideoPreparationProgress> progress;
  std::optional<std::string> nodeId;
  std::optional<std::string> nodeName;
  std::optional<std::string> edgeId;
  std::optional<std::string> displayedEdgeId;
  std::optional<std::string> phase;
  std::optional<std::string> currentVideoFile;
  std::optional<std::string> appId;
  std::optional<std::string> requestId;

  // A copy with `progress` replaced and every other field kept.
  MascotMediaLoaderLogContext withProgress(std::optional<VideoPreparationProgress> newProgress) const;

  friend bool operator==(const MascotMediaLoaderLogContext&, const MascotMediaLoaderLogContext&) = default;
};

std::string_view rawValue(MascotMediaLoaderLogContext::Source source);

}  // namespace tovix::mascot
