#include "account/json_file.h"

#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/set_aside.h"

namespace tovix::account {

namespace {
constexpr std::size_t kMaxJsonFileBytes = 64 * 1024 * 1024;
}  // namespace

std::optional<nlohmann::json> JsonFile::read(const std::filesystem::path& file) {
  std::error_code error;
  const auto text = platform::readFile(file, kMaxJsonFileBytes, error);
  if (!text) {
    if (error != std::errc::no_such_file_or_directory) setAside(file, error.message());
    return std::nullopt;
  }
  auto document = platform::parseJson(*text);
  if (!document) setAside(file, "The data is not valid JSON");
  return document;
}

bool JsonFile::write(const std::filesystem::path& file, const nlohmann::json& document) {
  const auto name = file.filename().string();
  {
    std::lock_guard lock(mutex_);
    if (stuck_.contains(file)) {
      std::error_code error;
      if (platform::moveAside(file, clock_.now(), error) || !std::filesystem::exists(file)) {
        stuck_.erase(file);
      } else {
        platform::consoleLine("Failed to save " + name + ": the unreadable file in its place could not be set aside");
        return false;
      }
    }
  }
  if (const auto error = platform::writeFileAtomically(file, platform::compactText(document), {.mode = 0600})) {
    platform::consoleLine("Failed to save " + name + ": " + error.message());
    return false;
  }
  return true;
}

void JsonFile::setAside(const std::filesystem::path& file, const std::string& reason) {
  const auto name = file.filename().string();
  platform::consoleLine("Failed to load " + name + ": " + reason);
  std::error_code error;
  const auto copy = platform::moveAside(file, clock_.now(), error);
  std::lock_guard lock(mutex_);
  if (copy) {
    stuck_.erase(file);
    platform::logLine("LocalStorage", "moved unreadable " + name + " to " + copy->filename().string());
  } else {
    stuck_.insert(file);
    platform::logLine("LocalStorage", "could not set aside " + name + ": " + error.message());
  }
}

}  // namespace tovix::account
