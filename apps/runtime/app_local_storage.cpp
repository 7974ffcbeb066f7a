#include "apps/runtime/app_local_storage.h"

#include <system_error>

#include "platform/files.h"
#include "platform/json_encoder_text.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/set_aside.h"

namespace tovix::apps {

namespace {

constexpr std::size_t kMaxStorageFileBytes = 64 * 1024 * 1024;

}  // namespace

AppLocalStorage::AppLocalStorage(std::string appId, const std::filesystem::path& appSupportDir,
                                 const platform::Clock& clock)
    : appId_(std::move(appId)), fileURL_(appSupportDir / "apps" / appId_ / "storage.json"), clock_(clock) {}

std::optional<std::string> AppLocalStorage::readData(const std::string& key) {
  sequence_.check();
  load();
  const auto entry = values_.find(key);
  if (entry == values_.end()) return std::nullopt;
  return platform::encoderText(entry->second.json());
}

bool AppLocalStorage::writeValue(agents::AnyCodable value, const std::string& key) {
  sequence_.check();
  if (!load()) return false;
  values_.insert_or_assign(key, std::move(value));
  return persist();
}

bool AppLocalStorage::remove(const std::string& key) {
  sequence_.check();
  if (!load()) return false;
  values_.erase(key);
  return persist();
}

std::vector<std::string> AppLocalStorage::keys() {
  sequence_.check();
  load();
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

bool AppLocalStorage::persist() {
  sequence_.check();
  // Writing before the file was read would replace what it holds.
  if (!load()) return false;
  if (!setAsideUndecodableFile()) return false;
  std::string text;
  try {
    text = platform::encoderText(agents::toJson(values_), true);
  } catch (const std::exception& error) {
    logFailure("persist", error.what());
    return false;
  }
  const platform::AtomicWriteOptions options{.mode = 0600, .createPrivateFolder = true};
  if (const auto error = platform::writeFileAtomically(fileURL_, text, options)) {
    logFailure("persist", error.message());
    return false;
  }
  return true;
}

bool AppLocalStorage::load() {
  if (loaded_) return true;
  std::error_code error;
  const auto text = platform::readFile(fileURL_, kMaxStorageFileBytes, error);
  if (!text) {
    if (error != std::errc::no_such_file_or_directory) {
      logFailure("load", error.message());
      return false;
    }
    loaded_ = true;
    return true;
  }
  loaded_ = true;
  const auto document = platform::parseJson(*text);
  try {
    if (!document) throw std::runtime_error("The data is not valid JSON");
    values_ = agents::AnyCodable::mapFromJson(*document);
  } catch (const std::exception& error) {
    undecodableFile_ = true;
    logFailure("load", error.what());
  }
  return true;
}

bool AppLocalStorage::setAsideUndecodableFile() {
  if (!undecodableFile_) return true;
  std::error_code error;
  const auto copy = platform::moveAside(fileURL_, clock_.now(), error);
  std::error_code lookupError;
  if (!copy && (std::filesystem::exists(fileURL_, lookupError) || lookupError)) {
    logFailure("persist", "the undecodable file could not be set aside: " + error.message());
    return false;
  }
  undecodableFile_ = false;
  return true;
}

void AppLocalStorage::logFailure(const std::string& what, const std::string& error) const {
  platform::logLine("AppStorage:" + appId_, what + " failed: " + error);
}

}  // namespace tovix::apps
