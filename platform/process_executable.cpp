#include "platform/process_executable.h"

#include <string_view>

namespace tovix::platform {

std::optional<std::filesystem::path> processExecutable(const std::filesystem::path& processFolder) {
  std::error_code error;
  auto executable = std::filesystem::read_symlink(processFolder / "exe", error).string();
  if (error) return std::nullopt;
  constexpr std::string_view kDeletedMark = " (deleted)";
  if (executable.ends_with(kDeletedMark)) executable.resize(executable.size() - kDeletedMark.size());
  return executable;
}

}  // namespace tovix::platform
