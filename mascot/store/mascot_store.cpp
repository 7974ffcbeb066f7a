#include "mascot/store/mascot_store.h"

#include <algorithm>

#include "platform/log.h"

namespace tovix::mascot {

namespace {

std::vector<SavedMascot> decodeLibrary(const nlohmann::json& json) {
  if (!json.is_array()) throw std::runtime_error("Expected an array of mascots");
  std::vector<SavedMascot> mascots;
  mascots.reserve(json.size());
  for (const auto& record : json) mascots.push_back(SavedMascot::fromJson(record));
  return mascots;
}

// Legacy marketplace records only know their listing and release; the
// runtime identity the web service uses is derived from those.
void deriveMarketplaceRuntimeIdentity(SavedMascot& mascot) {
  if (mascot.resourceKind || !mascot.listingId || mascot.listingId->empty()) return;
  mascot.resourceKind = SavedMascotResourceKind::marketplaceListing;
  mascot.resourceId = mascot.listingId;
  mascot.resourceVersionNumber = mascot.mascotVersion;
  mascot.runtimeContentHash = mascot.marketplaceReleaseContentHash;
  mascot.sourceListingId = mascot.listingId;
}

}  // namespace

MascotStore::MascotStore(account::LocalStorage& storage) : storage_(storage) {
  load(std::nullopt);
}

const SavedMascot* MascotStore::mascot(const platform::Uuid& id) const {
  sequence_.check();
  const auto found = std::ranges::find(mascots_, id, &SavedMascot::id);
  return found == mascots_.end() ? nullptr : &*found;
}

void MascotStore::reloadFromStorage(const std::optional<std::string>& userId) {
  sequence_.check();
  checkedAt_.clear();
  load(userId);
}

void MascotStore::clearInMemoryLibrary() {
  sequence_.check();
  mascots_.clear();
  checkedAt_.clear();
  changed_.emit();
}

void MascotStore::load(const std::optional<std::string>& userId) {
  // One record that does not decode makes the whole file unreadable.
  mascots_ =
      storage_.load<std::vector<SavedMascot>>(kFileName, &decodeLibrary, userId).value_or(std::vector<SavedMascot>{});
  upgradeStoredMascotsIfNeeded();
  pruneDisallowedMascotsIfNeeded();
  changed_.emit();
}

void MascotStore::upgradeStoredMascotsIfNeeded() {
  bool upgraded = false;
  for (auto& mascot : mascots_) {
    if (!mascot.decodedFromLegacyStorage && mascot.savedMascotSchemaVersion == SavedMascot::kCurrentSchemaVersion) {
      continue;
    }
    mascot.savedMascotSchemaVersion = SavedMascot::kCurrentSchemaVersion;
    mascot.decodedFromLegacyStorage = false;
    deriveMarketplaceRuntimeIdentity(mascot);
    upgraded = true;
  }
  if (upgraded) save();
}

void MascotStore::pruneDisallowedMascotsIfNeeded() {
  const auto removed = std::erase_if(mascots_, [](const SavedMascot& mascot) { return !mascot.isAdmitted(); });
  if (removed == 0) return;
  platform::logLine("MascotStore", "pruned " + std::to_string(removed) + " non-marketplace mascot(s) from the library");
  save();
}

void MascotStore::save() {
  auto document = nlohmann::json::array();
  for (const auto& mascot : mascots_) document.push_back(mascot.toJson());
  storage_.save(kFileName, document);
}

}  // namespace tovix::mascot
