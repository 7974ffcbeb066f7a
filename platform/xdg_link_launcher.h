#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/link_launcher.h"
#include "platform/process_runner.h"

namespace tovix::platform {

// Opens links with xdg-open, the link as its one argument, in a child
// process with a time limit.
class XdgLinkLauncher final : public LinkLauncher {
 public:
  // The absolute path of an installed program, found by name.
  using ProgramLookup = std::function<std::optional<std::filesystem::path>(std::string_view name)>;

  static constexpr double kTimeoutSeconds = 10.0;

  XdgLinkLauncher(const ProcessRunner& processes, ProgramLookup findProgram)
      : processes_(processes), findProgram_(std::move(findProgram)) {}

  LinkLaunch open(const std::string& link) const override;

 private:
  const ProcessRunner& processes_;
  ProgramLookup findProgram_;
};

}  // namespace tovix::platform
