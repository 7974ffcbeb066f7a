#include "control/notifications/app_inbox_store.h"

#include <algorithm>

#include "platform/json_reader.h"
#include "platform/json_text.h"
#include "platform/log.h"

namespace tovix::control {

namespace {

void inboxLine(std::string_view text) { platform::outputLine("[AppInboxStore] " + std::string(text)); }

}  // namespace

AppInboxStore::AppInboxStore(platform::Defaults& defaults, const platform::Clock& clock)
    : defaults_(defaults), clock_(clock) {
  load();
}

void AppInboxStore::add(InboxEntry entry, std::optional<std::string> key) {
  sequence_.check();
  if (key) {
    std::erase_if(entries_, [&](const InboxEntry& held) { return !held.readAt && dedupeKey(held) == *key; });
  }
  entries_.insert(entries_.begin(), std::move(entry));
  if (entries_.size() > kCapacity) entries_.resize(kCapacity);
  persist();
  changed_.emit();
}

void AppInboxStore::markRead(const platform::Uuid& id) {
  sequence_.check();
  const auto it = std::ranges::find(entries_, id, &InboxEntry::id);
  if (it == entries_.end() || it->readAt) return;
  it->readAt = clock_.now();
  persist();
  changed_.emit();
}

void AppInboxStore::load() {
  const auto stored = defaults_.data(kDefaultsKey);
  if (!stored) return;
  const auto list =
      platform::parseJson(std::string_view(reinterpret_cast<const char*>(stored->data()), stored->size()));
  if (!list || !list->is_array()) {
    inboxLine("failed to decode persisted entries, starting fresh: the stored value is not a JSON array");
    return;
  }
  for (std::size_t index = 0; index < list->size(); ++index) {
    try {
      entries_.push_back(decodeInboxEntry((*list)[index], platform::codingPathAppending("", index)));
    } catch (const platform::DecodingError& error) {
      inboxLine("skipped a persisted entry that does not decode: " + std::string(error.what()));
    }
  }
}

void AppInboxStore::persist() {
  nlohmann::json list = nlohmann::json::array();
  try {
    for (const auto& entry : entries_) list.push_back(encodeInboxEntry(entry));
  } catch (const platform::EncodingError& error) {
    inboxLine("failed to encode entries for persistence: " + std::string(error.what()));
    return;
  }
  const auto text = platform::compactText(list);
  defaults_.set(kDefaultsKey, platform::Bytes(text.begin(), text.end()));
}

}  // namespace tovix::control
