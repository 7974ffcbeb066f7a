#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "focus/focus_application.h"
#include "platform/process_runner.h"
#include "platform/xdg_link_launcher.h"

namespace tovix::focus {

// Opens folders in editors through their command-line programs, and links
// through the desktop's link launcher, as child processes with a time limit.
// Blocks while the program runs: call it off the main thread.
class EditorLauncher {
 public:
  // The absolute path of an installed program, found by name.
  using ProgramLookup = platform::XdgLinkLauncher::ProgramLookup;

  static constexpr double kTimeoutSeconds = 10.0;
  static constexpr std::size_t kOutputCap = 64 * 1024;

  EditorLauncher(const platform::ProcessRunner& processes, ProgramLookup findProgram)
      : processes_(processes), findProgram_(findProgram), links_(processes, std::move(findProgram)) {}

  // Runs the application's folder opener with "--" and the folder. False
  // when the application has no opener or it is not installed, when the
  // folder is not the absolute path of an existing folder, or when the
  // program fails.
  bool openFolder(const FocusApplication& application, const std::string& folder) const;
  // Hands the link to the desktop; true when it took it.
  bool openLink(const std::string& link) const { return links_.open(link).opened; }

 private:
  bool run(std::string_view program, std::vector<std::string> arguments) const;

  const platform::ProcessRunner& processes_;
  ProgramLookup findProgram_;
  platform::XdgLinkLauncher links_;
};

}  // namespace tovix::focus
