#include "doctor/report_sources.h"

#include <sstream>

#include "platform/files.h"
#include "platform/text.h"

namespace tovix::doctor {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxSettingsBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxTokenBytes = 4096;

// Reads through a final symbolic link, which readFile does not follow.
std::optional<std::string> readFollowingLinks(const fs::path& path, std::size_t maxBytes) {
  std::error_code error;
  const auto target = fs::canonical(path, error);
  if (error) return std::nullopt;
  return platform::readFile(target, maxBytes, error);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) result.push_back(line);
  return result;
}

std::string trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

void keepLast(std::vector<std::string>& items, std::size_t limit) {
  if (items.size() > limit) items.erase(items.begin(), items.end() - static_cast<std::ptrdiff_t>(limit));
}

}  // namespace

ReportSources::ReportSources(fs::path home, fs::path tovixHome)
    : claudeFolder_(std::move(home) / ".claude"), tovixHome_(std::move(tovixHome)) {}

std::optional<fs::path> ReportSources::currentClaudeDebugLog() const {
  const auto folder = claudeFolder_ / "debug";
  std::error_code error;
  const auto latest = fs::read_symlink(folder / "latest", error);
  if (!error) return latest.is_absolute() ? latest : folder / latest;

  std::optional<fs::path> newest;
  fs::file_time_type newestTime;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".txt") continue;
    std::error_code timeError;
    const auto time = entry.last_write_time(timeError);
    if (timeError) continue;
    if (!newest || time > newestTime) {
      newest = entry.path();
      newestTime = time;
    }
  }
  return newest;
}

std::vector<std::string> ReportSources::recentClaudeHookLogs() const {
  const auto log = currentClaudeDebugLog();
  const auto text = log ? readFollowingLinks(*log, kMaxLogBytes) : std::nullopt;
  if (!text) return {};
  auto hookLines = lines(*text);
  std::erase_if(hookLines, [](const std::string& line) {
    return platform::lowercasedForMatching(line).find("hook") == std::string::npos;
  });
  keepLast(hookLines, kClaudeHookLogLimit);
  return hookLines;
}

std::vector<std::string> ReportSources::recentHookSenderLogs(std::size_t limit) const {
  const auto text = readFollowingLinks(tovixHome_ / "hook-sender.log", kMaxLogBytes);
  if (!text) return {};
  std::vector<std::string> kept;
  for (const auto& line : lines(*text))
    if (auto clean = trimmed(line); !clean.empty()) kept.push_back(std::move(clean));
  keepLast(kept, limit);
  return kept;
}

std::optional<std::string> ReportSources::readSettings() const {
  return readFollowingLinks(claudeFolder_ / "settings.json", kMaxSettingsBytes);
}

std::optional<nlohmann::json> ReportSources::hooksConfig() const {
  const auto text = readSettings();
  if (!text) return std::nullopt;
  const auto settings = nlohmann::json::parse(*text, nullptr, false);
  if (!settings.is_object() || !settings.contains("hooks")) return std::nullopt;
  return settings["hooks"];
}

std::optional<std::size_t> ReportSources::settingsSize() const {
  const auto text = readSettings();
  if (!text) return std::nullopt;
  return text->size();
}

bool ReportSources::settingsLocalExists() const {
  std::error_code error;
  return fs::exists(claudeFolder_ / "settings.local.json", error);
}

std::string ReportSources::hookToken() const {
  std::error_code error;
  return trimmed(platform::readFile(tovixHome_ / "hook-token", kMaxTokenBytes, error).value_or(""));
}

}  // namespace tovix::doctor
