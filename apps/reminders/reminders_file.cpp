#include "apps/reminders/reminders_file.h"

#include "platform/files.h"
#include "platform/json_reader.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/set_aside.h"

namespace tovix::apps {
namespace {

constexpr std::int64_t kFileVersion = 1;
constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr std::string_view kLogComponent = "Reminders";

}  // namespace

RemindersFile::RemindersFile(std::filesystem::path path, std::function<platform::Date()> now)
    : path_(std::move(path)), now_(std::move(now)) {}

std::vector<UserReminder> RemindersFile::load() {
  std::error_code error;
  const auto text = platform::readFile(path_, kMaxFileBytes, error);
  if (!text) {
    if (error != std::errc::no_such_file_or_directory) guard_ = Guard::setAsideFirst;
    return {};
  }
  return decode(*text);
}

std::vector<UserReminder> RemindersFile::decode(const std::string& text) {
  const auto document = platform::parseJson(text);
  std::vector<UserReminder> reminders;
  try {
    if (!document) throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, "", "Not JSON");
    const platform::JsonObjectReader reader(*document);
    reader.required("version", "an integer");
    const std::int64_t version = *reader.integer("version");
    const auto& records = reader.required("reminders", "an array");
    if (!records.is_array()) reader.throwTypeMismatch("reminders", "an array", records);
    if (version > kFileVersion) {
      guard_ = Guard::newerVersion;
      newerVersion_ = version;
      return {};
    }
    if (version != kFileVersion) {
      guard_ = Guard::setAsideFirst;
      return {};
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
      try {
        reminders.push_back(userReminderFromJson(records[i], platform::codingPathAppending("reminders", i)));
      } catch (const platform::DecodingError& error) {
        platform::logLine(kLogComponent, "dropped a reminder that does not decode: " + error.codingPath() + ": " +
                                             error.description());
        guard_ = Guard::setAsideFirst;
      }
    }
  } catch (const platform::DecodingError&) {
    guard_ = Guard::setAsideFirst;
    return {};
  }
  return reminders;
}

void RemindersFile::save(const std::vector<UserReminder>& reminders) {
  if (guard_ == Guard::newerVersion) {
    if (!std::exchange(newerVersionReported_, true)) {
      platform::consoleLine("Reminders kept the change in memory: " + path_.filename().string() + " has version " +
                            std::to_string(*newerVersion_) + ", newer than this version of Tovix writes");
    }
    return;
  }
  if (guard_ == Guard::setAsideFirst && !setAsideUnusableFile()) return;

  nlohmann::json records = nlohmann::json::array();
  for (const auto& reminder : reminders) records.push_back(toJson(reminder));
  const nlohmann::json document = {{"reminders", std::move(records)}, {"version", kFileVersion}};
  std::error_code error;
  std::filesystem::create_directories(path_.parent_path(), error);
  if (!error) error = platform::writeFileAtomically(path_, platform::compactText(document), {.mode = 0600});
  if (error) platform::consoleLine("Reminders could not save the list: " + error.message());
}

bool RemindersFile::setAsideUnusableFile() {
  std::error_code error;
  const auto copy = platform::moveAside(path_, now_(), error);
  std::error_code lookupError;
  if (!copy && (std::filesystem::exists(path_, lookupError) || lookupError)) {
    platform::consoleLine("Reminders could not save the list: the unreadable " + path_.filename().string() +
                          " could not be set aside: " + error.message());
    return false;
  }
  if (copy) platform::logLine(kLogComponent, "kept the unusable file as " + copy->filename().string());
  guard_ = Guard::none;
  return true;
}

}  // namespace tovix::apps
