#include "dashboard/kit/agent_logo_images.h"

#include <array>

namespace tovix::dashboard {

using agents::AgentSource;

std::optional<std::string_view> AgentLogoImages::resourceName(AgentSource source) {
  switch (source) {
    case AgentSource::claudeCode:
      return "service-logo-dev-claude";
    case AgentSource::codex:
      return "service-logo-dev-codex";
    case AgentSource::kimiCode:
      return "service-logo-kimi-code";
    case AgentSource::grokBuild:
      return "service-logo-grok-build";
    case AgentSource::openCode:
      return "service-logo-opencode";
    case AgentSource::cursor:
      return "service-logo-dev-cursor";
    case AgentSource::hermes:
      return "service-logo-hermes";
    case AgentSource::unknown:
      break;
  }
  return std::nullopt;
}

std::span<const std::string_view> AgentLogoImages::extensions(AgentSource source) {
  static constexpr std::array<std::string_view, 2> vectorFirst{"svg", "png"};
  static constexpr std::array<std::string_view, 1> bitmap{"png"};
  if (source == AgentSource::openCode) return vectorFirst;
  if (source == AgentSource::unknown) return {};
  return bitmap;
}

std::optional<std::string> AgentLogoImages::image(AgentSource source) {
  const std::lock_guard held(lock_);
  if (const auto found = found_.find(source); found != found_.end()) return found->second;
  const std::optional<std::string_view> name = resourceName(source);
  if (!name) return std::nullopt;
  for (const std::string_view extension : extensions(source)) {
    const std::string image = "Images/" + std::string(*name) + "." + std::string(extension);
    const std::filesystem::path file = root_ / image;
    std::error_code unreadable;
    if (!std::filesystem::is_regular_file(file, unreadable) || !canDecode_(file)) continue;
    found_.emplace(source, image);
    return image;
  }
  return std::nullopt;
}

}  // namespace tovix::dashboard
