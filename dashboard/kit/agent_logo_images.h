#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "agents/agent_source.h"

namespace tovix::dashboard {

// Finds each agent's logo among the application's resources: the first file
// "<root>/Images/<name>.<extension>", by the source's extensions in order, that
// exists and that `canDecode` can decode. A logo once found is kept for the
// life of this object and its file is not read again; when none is found
// nothing is kept, so the next call looks again. Safe to call from any thread:
// each lookup, reading and decoding included, runs under one lock.
class AgentLogoImages {
 public:
  // Whether a picture can be decoded from the file; the drawing backend supplies it.
  using Probe = std::function<bool(const std::filesystem::path& file)>;

  AgentLogoImages(std::filesystem::path resourceRoot, Probe canDecode)
      : root_(std::move(resourceRoot)), canDecode_(std::move(canDecode)) {}

  // The logo's resource name in "Images"; none for an unknown agent.
  static std::optional<std::string_view> resourceName(agents::AgentSource source);
  // The file extensions a logo is looked for with, in order.
  static std::span<const std::string_view> extensions(agents::AgentSource source);

  // The image name the drawing backend loads the logo by ("Images/<name>.<extension>",
  // under the resource root), or nothing when the agent has no decodable logo file.
  std::optional<std::string> image(agents::AgentSource source);

 private:
  const std::filesystem::path root_;
  const Probe canDecode_;
  std::mutex lock_;
  std::map<agents::AgentSource, std::string> found_;
};

}  // namespace tovix::dashboard
