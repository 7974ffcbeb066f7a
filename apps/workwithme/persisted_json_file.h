#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/clock.h"

namespace tovix::apps {

// One JSON file of ours with a "version" that must be 1. A file that exists
// but cannot be used (unreadable, not JSON, another version) is remembered
// and moved aside to a dated copy before the first write replaces it.
class PersistedJsonFile {
 public:
  explicit PersistedJsonFile(std::filesystem::path path) : path_(std::move(path)) {}

  // The document when the file holds JSON whose "version" is 1; nothing
  // otherwise (a missing file included).
  std::optional<nlohmann::json> read();
  // Writes compact JSON with sorted keys, atomically, creating the folder.
  std::error_code write(const nlohmann::json& document, platform::Date now);
  // The caller could not decode what read() gave: set it aside too.
  void markUnusable() { unusableOnDisk_ = true; }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool unusableOnDisk_ = false;
};

}  // namespace tovix::apps
