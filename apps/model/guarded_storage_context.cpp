#include <algorithm>

#include "apps/model/runtime_guard_bounds.h"
#include "apps/model/runtime_guard_state.h"
#include "apps/model/tovix_app_payload_bounds.h"

namespace tovix::apps {
namespace {

namespace bounds = runtime_guard_bounds;

constexpr const char* kStorage = "storage.local";
constexpr const char* kWrite = "storage.write";

// The refusal detail of a write, or absent when it may go ahead. Quotas are
// counted over what the storage holds now, the key's old value left out.
std::optional<std::string> writeFailure(const StorageContext& storage, const std::string& key,
                                        const std::string& bytes) {
  if (!TovixAppPayloadBounds::isValidStorageKey(key)) return "key " + key;
  if (bytes.size() > TovixAppPayloadBounds::kMaxStoredValueBytes)
    return "value " + std::to_string(bytes.size()) + " bytes";
  if (!TovixAppPayloadBounds::isValidStorageValue(bytes)) return "value_shape";

  const auto keys = storage.keys();
  const bool overwrites = std::find(keys.begin(), keys.end(), key) != keys.end();
  if (!overwrites && keys.size() >= bounds::kMaxStorageKeys) return "key quota";

  std::size_t total = bytes.size();
  for (const auto& other : keys) {
    if (other == key) continue;
    if (const auto stored = storage.readData(other)) total += stored->size();
  }
  if (total > bounds::kMaxStorageBytes) return "storage quota";
  return std::nullopt;
}

}  // namespace

StorageContext guardedStorage(const StorageContext& storage, const SharedGuardState& state) {
  StorageContext guarded;

  guarded.readData = [state, inner = storage.readData](const std::string& key) -> std::optional<std::string> {
    if (!state->has(kStorage)) {
      state->deny(kStorage, "storage.read", key);
      return std::nullopt;
    }
    if (!TovixAppPayloadBounds::isValidStorageKey(key)) {
      state->invalid(kStorage, "storage.read", "key");
      return std::nullopt;
    }
    return inner(key);
  };

  guarded.writeData = [state, storage](const std::string& key, const std::string& bytes) {
    if (!state->has(kStorage)) {
      state->deny(kStorage, kWrite, key);
      return false;
    }
    if (auto failure = writeFailure(storage, key, bytes)) {
      state->invalid(kStorage, kWrite, std::move(failure));
      return false;
    }
    return storage.writeData(key, bytes);
  };

  guarded.remove = [state, inner = storage.remove](const std::string& key) {
    if (!state->has(kStorage)) {
      state->deny(kStorage, "storage.remove", key);
      return false;
    }
    if (!TovixAppPayloadBounds::isValidStorageKey(key)) {
      state->invalid(kStorage, "storage.remove", "key");
      return false;
    }
    return inner(key);
  };

  guarded.keys = [state, inner = storage.keys]() -> std::vector<std::string> {
    if (!state->has(kStorage)) {
      state->deny(kStorage, "storage.keys");
      return {};
    }
    return inner();
  };

  return guarded;
}

}  // namespace tovix::apps
