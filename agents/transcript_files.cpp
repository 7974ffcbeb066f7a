#include "agents/transcript_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/file_descriptor.h"
#include "platform/log.h"

namespace tovix::agents {

namespace {

std::filesystem::path folderOr(const platform::Paths::EnvironmentLookup& environment, const char* variable,
                               const std::filesystem::path& fallback) {
  const auto value = environment(variable);
  if (value && !value->empty() && std::filesystem::path(*value).is_absolute()) return *value;
  return fallback;
}

bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const auto relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// Up to `length` bytes from `offset`; fewer at the end of the file.
std::optional<std::string> readAt(int fd, std::uint64_t offset, std::size_t length) {
  std::string bytes(length, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const auto got = ::pread(fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(offset + filled));
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace

TranscriptFiles::TranscriptFiles(std::vector<std::filesystem::path> allowedFolders, std::size_t chunkBytes,
                                 std::string extension)
    : chunkBytes_(chunkBytes), extension_(std::move(extension)) {
  for (const auto& folder : allowedFolders) {
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(folder, error);
    if (!error) allowedFolders_.push_back(std::move(canonical));
  }
}

std::vector<std::filesystem::path> TranscriptFiles::defaultFolders(
    const platform::Paths& paths, const platform::Paths::EnvironmentLookup& environment) {
  return {folderOr(environment, "CLAUDE_CONFIG_DIR", paths.home() / ".claude"),
          folderOr(environment, "CODEX_HOME", paths.home() / ".codex")};
}

bool TranscriptFiles::isAllowed(const std::filesystem::path& canonical) const {
  return canonical.extension() == extension_ &&
         std::any_of(allowedFolders_.begin(), allowedFolders_.end(),
                     [&](const auto& folder) { return isInside(canonical, folder); });
}

std::optional<std::pair<platform::FileDescriptor, std::uint64_t>> TranscriptFiles::open(
    const std::filesystem::path& file) const {
  std::error_code error;
  const auto canonical = std::filesystem::canonical(file, error);
  if (error || !isAllowed(canonical)) return std::nullopt;
  platform::FileDescriptor fd(::open(canonical.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return std::pair{std::move(fd), static_cast<std::uint64_t>(info.st_size)};
}

std::optional<TranscriptChunk> TranscriptFiles::readAfter(const std::filesystem::path& file,
                                                          std::uint64_t offset) const {
  auto opened = open(file);
  if (!opened) return std::nullopt;
  auto bytes = readAt(opened->first.get(), offset, chunkBytes_);
  if (!bytes) return std::nullopt;
  const auto filled = bytes->size();

  TranscriptChunk chunk;
  const auto lastLineFeed = bytes->rfind('\n');
  if (lastLineFeed != std::string::npos) {
    bytes->resize(lastLineFeed + 1);
    chunk.consumed = bytes->size();
    chunk.lines = std::move(*bytes);
  } else if (filled == chunkBytes_) {
    // One line longer than a chunk: passing over it keeps it from being read
    // again on every pass.
    chunk.consumed = filled;
    platform::logLine("TokenLedger", "skipped " + std::to_string(filled) + " bytes of an overlong transcript line");
  }
  return chunk;
}

std::optional<std::string> TranscriptFiles::readTail(const std::filesystem::path& file, std::size_t maxBytes) const {
  auto opened = open(file);
  if (!opened) return std::nullopt;
  const auto size = opened->second;
  const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(size, maxBytes));
  return readAt(opened->first.get(), size - length, length);
}

std::optional<std::string> TranscriptFiles::readWhole(const std::filesystem::path& file, std::size_t maxBytes) const {
  auto opened = open(file);
  if (!opened || opened->second > maxBytes) return std::nullopt;
  return readAt(opened->first.get(), 0, static_cast<std::size_t>(opened->second));
}

}  // namespace tovix::agents
