#include "agents/installers/agent_files.h"

#include "platform/files.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {

constexpr std::size_t kMaxAgentFileBytes = 16 << 20;

// A user's dotfile may be a link into a folder of dotfiles: the file meant is
// its target.
std::filesystem::path linkTarget(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const auto target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target;
}

}  // namespace

void writeAgentFile(const std::filesystem::path& path, std::string_view contents, std::optional<mode_t> mode) {
  namespace fs = std::filesystem;
  const fs::path target = linkTarget(path);
  std::error_code error;
  if (const auto existing = fs::status(target, error); !mode && fs::is_regular_file(existing)) {
    mode = static_cast<mode_t>(existing.permissions() & fs::perms::mask);
  }
  if (const auto failure = platform::writeFileAtomically(target, contents, {.mode = mode})) {
    throw fs::filesystem_error("could not write the file", target, failure);
  }
}

std::optional<std::string> readAgentTextFile(const std::filesystem::path& path, std::error_code& error) {
  auto text = platform::readFile(linkTarget(path), kMaxAgentFileBytes, error);
  if (text && !platform::isValidUtf8(*text)) {
    error = std::make_error_code(std::errc::illegal_byte_sequence);
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> readAgentTextFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return readAgentTextFile(path, ignored);
}

}  // namespace tovix::agents
