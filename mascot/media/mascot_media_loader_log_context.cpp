#include "mascot/media/mascot_media_loader_log_context.h"

#include <array>
#include <utility>

namespace tovix::mascot {

namespace {

using Source = MascotMediaLoaderLogContext::Source;

constexpr std::array<std::pair<Source, std::string_view>, 3> kSources{{
    {Source::activationShell, "activation_shell"},
    {Source::runtimeActivation, "runtime_activation"},
    {Source::graphMedia, "graph_media"},
}};

}  // namespace

std::optional<Source> MascotMediaLoaderLogContext::sourceFrom(std::string_view rawValue) {
  for (const auto& [source, raw] : kSources)
    if (raw == rawValue) return source;
  return std::nullopt;
}

std::string_view rawValue(Source source) {
  for (const auto& [candidate, raw] : kSources)
    if (candidate == source) return raw;
  return {};
}

MascotMediaLoaderLogContext MascotMediaLoaderLogContext::withProgress(
    std::optional<VideoPreparationProgress> newProgress) const {
  auto copy = *this;
  copy.progress = std::move(newProgress);
  return copy;
}

}  // namespace tovix::mascot
