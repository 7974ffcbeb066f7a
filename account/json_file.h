#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/clock.h"

namespace tovix::account {

// Reads and writes the JSON files the stores keep for themselves. A file that
// cannot be read or decoded is moved aside to a dated copy before anything can
// overwrite it; a list decodes entry by entry, so one bad entry costs only
// itself (and the file is still set aside, keeping the bad entry).
class JsonFile {
 public:
  template <class T>
  using Decoder = std::function<T(const nlohmann::json&)>;

  explicit JsonFile(const platform::Clock& clock) : clock_(clock) {}

  // The document, or nothing when the file is missing or was set aside.
  std::optional<nlohmann::json> read(const std::filesystem::path& file);

  template <class T>
  std::optional<T> load(const std::filesystem::path& file, const Decoder<T>& decode) {
    const auto document = read(file);
    if (!document) return std::nullopt;
    try {
      return decode(*document);
    } catch (const std::exception& error) {
      setAside(file, error.what());
      return std::nullopt;
    }
  }

  // The entries that decode, or nothing when the file is missing, not a list
  // or unreadable.
  template <class T>
  std::optional<std::vector<T>> loadList(const std::filesystem::path& file, const Decoder<T>& decode) {
    const auto document = read(file);
    if (!document) return std::nullopt;
    if (!document->is_array()) {
      setAside(file, "Expected an array");
      return std::nullopt;
    }
    std::vector<T> entries;
    std::string firstError;
    for (std::size_t i = 0; i < document->size(); ++i) {
      try {
        entries.push_back(decode((*document)[i]));
      } catch (const std::exception& error) {
        if (firstError.empty()) firstError = "entry " + std::to_string(i) + ": " + error.what();
      }
    }
    if (!firstError.empty()) setAside(file, firstError);
    return entries;
  }

  // Writes the document atomically; false (logged) when it could not, or
  // when an unreadable file in its place could not be set aside.
  bool write(const std::filesystem::path& file, const nlohmann::json& document);

 private:
  void setAside(const std::filesystem::path& file, const std::string& reason);

  const platform::Clock& clock_;
  std::mutex mutex_;
  // Unreadable files whose move aside failed; nothing overwrites them.
  std::set<std::filesystem::path> stuck_;
};

}  // namespace tovix::account
