#include "account/assistant_data_cleanup.h"

#include <array>
#include <vector>

#include "platform/log.h"
#include "platform/uuid.h"

namespace tovix::account {

namespace {

constexpr std::array<const char*, 3> kDefaultsPrefixes = {
    "tovix.formwell.mascot.", "tovix.missing-performance-suggestions.", "tovix.assistant.dismissed-activity."};
constexpr std::array<const char*, 6> kRemovedNames = {
    "assistant-conversation.json",        "assistant-sessions.json",     "assistant-operations.json",
    "assistant-transcript-outbox.json", "assistant-trace-outbox.json", "assistant-conversation-attachments"};
constexpr std::array<const char*, 2> kAssistantFolders = {"CodexHome", "workspace"};

std::vector<std::filesystem::path> userFolders(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  for (std::filesystem::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const auto name = it->path().filename().string();
    if (name.starts_with('.') || !platform::Uuid::parse(name)) continue;
    std::error_code typeError;
    if (it->is_directory(typeError) && !typeError) folders.push_back(it->path());
  }
  return folders;
}

bool removeItem(const std::filesystem::path& item) {
  std::error_code error;
  return std::filesystem::remove_all(item, error) > 0 && !error;
}

}  // namespace

void AssistantDataCleanup::runOnce(platform::Defaults& flags, platform::Defaults& assistantDefaults,
                                   const std::filesystem::path& root, platform::WorkQueue& background) {
  if (flags.boolValue(kFlagKey)) return;
  flags.set(kFlagKey, true);
  removeDefaults(assistantDefaults);
  background.post([root] { removeFiles(root); });
}

void AssistantDataCleanup::removeDefaults(platform::Defaults& defaults) {
  for (const auto& key : defaults.storedKeys()) {
    for (const char* prefix : kDefaultsPrefixes) {
      if (key.starts_with(prefix)) {
        defaults.remove(key);
        break;
      }
    }
  }
}

void AssistantDataCleanup::removeFiles(const std::filesystem::path& root) {
  auto folders = userFolders(root);
  folders.insert(folders.begin(), root);
  int removed = 0;
  for (const auto& folder : folders) {
    for (const char* name : kRemovedNames) removed += removeItem(folder / name) ? 1 : 0;
  }
  for (const char* name : kAssistantFolders) removed += removeItem(root / "Assistant" / name) ? 1 : 0;
  platform::logLine("AssistantDataCleanup", "removed " + std::to_string(removed) + " item(s)");
}

}  // namespace tovix::account
