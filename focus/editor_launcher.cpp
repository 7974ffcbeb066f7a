#include "focus/editor_launcher.h"

namespace tovix::focus {

bool EditorLauncher::openFolder(const FocusApplication& application, const std::string& folder) const {
  if (application.folderOpener.empty()) return false;
  const std::filesystem::path path(folder);
  std::error_code error;
  if (!path.is_absolute() || !std::filesystem::is_directory(path, error)) return false;
  return run(application.folderOpener, {"--", folder});
}

bool EditorLauncher::run(std::string_view program, std::vector<std::string> arguments) const {
  const auto path = findProgram_ ? findProgram_(program) : std::nullopt;
  if (!path) return false;
  arguments.insert(arguments.begin(), path->string());
  const auto result = processes_.run(
      {.arguments = std::move(arguments), .timeoutSeconds = kTimeoutSeconds, .outputCap = kOutputCap});
  return !result.spawnError && result.exitCode == 0;
}

}  // namespace tovix::focus
