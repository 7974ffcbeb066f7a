#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::focus {

// The JetBrains data folder ("$XDG_DATA_HOME/JetBrains"), which holds one
// folder per installed IDE version, named by the IDE's folder prefix and the
// version ("WebStorm2024.3"). Plugins live directly inside that folder.
class JetBrainsFolders {
 public:
  explicit JetBrainsFolders(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }

  // The folder of the IDE's newest version: among the entries named `prefix`
  // followed by a digit, the highest version compared number by number
  // ("WebStorm2024.10" over "WebStorm2024.9"). Nothing when there is none or
  // the root cannot be listed.
  std::optional<std::filesystem::path> latestVersionFolder(std::string_view prefix) const;

  // The "<major>.<minor>" of the IDE installed with `launcher`, from the
  // "version" of the product-info.json beside the launcher or in the folder
  // above it (symbolic links followed). Nothing when neither can be read.
  static std::optional<std::string> installedVersion(const std::filesystem::path& launcher);

  // "2024.3.1" gives "2024.3"; a version of fewer than two parts stays whole.
  static std::string majorMinor(std::string_view version);

 private:
  std::filesystem::path root_;
};

}  // namespace tovix::focus
