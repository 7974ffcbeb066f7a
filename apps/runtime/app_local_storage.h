#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "agents/any_codable.h"
#include "platform/clock.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// One built-in app's persistent key/value store of JSON values, kept in
// "<application support>/apps/<app id>/storage.json" and rewritten whole on
// every change. The file is read on first use.
//
// A file that is not a JSON object of JSON values leaves the storage empty
// and is moved aside to a dated copy before the next write replaces it. A file
// that cannot be read at all (a read error, not a decode error) is never
// written over: writes and removals fail, and every later use tries to read it
// again. Main thread only.
class AppLocalStorage {
 public:
  // `appSupportDir` is the application-support folder (Paths::appDataFolder).
  // Touches no file.
  AppLocalStorage(std::string appId, const std::filesystem::path& appSupportDir, const platform::Clock& clock);

  const std::string& appId() const { return appId_; }
  const std::filesystem::path& fileURL() const { return fileURL_; }

  // The stored value as compact JSON text, or nothing.
  std::optional<std::string> readData(const std::string& key);

  // Stores `value` as the JSON value it encodes to (so only values with a JSON
  // form are accepted) and writes the file. True when the value was stored and
  // the file written; false with nothing changed when the value has no JSON
  // form or the file cannot be read.
  template <class T>
  bool write(const T& value, const std::string& key) {
    auto normalised = agents::AnyCodable::fromEncodable(value);
    if (!normalised) return false;
    return writeValue(std::move(*normalised), key);
  }

  // Removes the key (present or not) and writes the file; true when it was written.
  bool remove(const std::string& key);
  // The stored keys, in no defined order.
  std::vector<std::string> keys();
  // Writes the file. False (logged) when it could not be written; a change
  // made before stays in memory and is saved by the next successful write.
  bool persist();

 private:
  bool writeValue(agents::AnyCodable value, const std::string& key);
  // Reads the file once; false while it cannot be read, so the caller must not write.
  bool load();
  // Moves an undecodable file aside before it is replaced.
  bool setAsideUndecodableFile();
  void logFailure(const std::string& what, const std::string& error) const;

  std::string appId_;
  std::filesystem::path fileURL_;
  const platform::Clock& clock_;
  agents::AnyCodable::Map values_;
  bool loaded_ = false;
  bool undecodableFile_ = false;
  platform::SequenceChecker sequence_{"AppLocalStorage"};
};

}  // namespace tovix::apps
