#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/paths.h"

namespace tovix::agents {

// The complete lines of a transcript after an offset.
struct TranscriptChunk {
  // Raw bytes up to and including the last line feed; may be empty.
  std::string lines;
  // Bytes to move the offset by: the length of `lines`, or a whole chunk
  // when a single line is longer than the bound and is skipped.
  std::uint64_t consumed = 0;
};

// Opens the files that hook events lead to, only where the agents keep them:
// regular files with the given extension (".jsonl" transcripts, ".md" plans)
// under the allowed folders, opened without blocking or following a final
// link, read at most `chunkBytes` at a time.
class TranscriptFiles {
 public:
  static constexpr std::size_t kDefaultChunkBytes = 1024 * 1024;

  TranscriptFiles(std::vector<std::filesystem::path> allowedFolders, std::size_t chunkBytes = kDefaultChunkBytes,
                  std::string extension = ".jsonl");

  // CLAUDE_CONFIG_DIR or ~/.claude, and CODEX_HOME or ~/.codex.
  static std::vector<std::filesystem::path> defaultFolders(const platform::Paths& paths,
                                                           const platform::Paths::EnvironmentLookup& environment);

  // Nothing when the file is refused or unreadable.
  std::optional<TranscriptChunk> readAfter(const std::filesystem::path& file, std::uint64_t offset) const;
  // The last `maxBytes` of the file (all of a smaller one), which may begin
  // inside a line. Nothing when the file is refused or unreadable.
  std::optional<std::string> readTail(const std::filesystem::path& file, std::size_t maxBytes) const;
  // The whole file. Nothing when the file is refused, unreadable or larger
  // than `maxBytes`.
  std::optional<std::string> readWhole(const std::filesystem::path& file, std::size_t maxBytes) const;

 private:
  bool isAllowed(const std::filesystem::path& canonical) const;
  // An allowed regular file opened for reading, with its size.
  std::optional<std::pair<platform::FileDescriptor, std::uint64_t>> open(const std::filesystem::path& file) const;

  std::vector<std::filesystem::path> allowedFolders_;
  std::size_t chunkBytes_;
  std::string extension_;
};

}  // namespace tovix::agents
