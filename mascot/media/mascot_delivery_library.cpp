#include "mascot/media/mascot_delivery_library.h"

#include <sys/stat.h>

#include <algorithm>

#include "mascot/media/mascot_delivery_fingerprint.h"
#include "platform/files.h"
#include "platform/json_dates.h"
#include "platform/json_text.h"
#include "platform/log.h"

namespace tovix::mascot {

namespace {

bool isFingerprint(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

nlohmann::json sourceRecord(const MascotDeliverySource& source) {
  if (const auto* owner = std::get_if<MascotDeliverySource::Owner>(&source.place())) {
    return {{"kind", "owner"}, {"resourceId", owner->resourceId}};
  }
  const auto& listing = std::get<MascotDeliverySource::Marketplace>(source.place());
  nlohmann::json record = {{"kind", "marketplace"}, {"slug", listing.slug}};
  if (listing.listingId) record["listingId"] = *listing.listingId;
  return record;
}

const std::string* stringPointer(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

std::optional<MascotDeliverySource> sourceFromRecord(const nlohmann::json* record) {
  if (!record || !record->is_object()) return std::nullopt;
  const auto* kind = stringPointer(*record, "kind");
  if (!kind) return std::nullopt;
  if (*kind == "marketplace") {
    const auto* slug = stringPointer(*record, "slug");
    if (!slug) return std::nullopt;
    const auto* listingId = stringPointer(*record, "listingId");
    return MascotDeliverySource::marketplace(*slug, listingId ? std::optional(*listingId) : std::nullopt);
  }
  if (*kind == "owner") {
    const auto* resourceId = stringPointer(*record, "resourceId");
    if (resourceId) return MascotDeliverySource::owner(*resourceId);
  }
  return std::nullopt;
}

bool isDocument(const nlohmann::json& value) { return value.is_object() || value.is_array(); }

}  // namespace

void MascotDeliveryLibrary::save(std::string_view delivery, const TovixAnimationConfig& config,
                                 const std::optional<MascotDeliverySource>& source) const {
  const auto fingerprint = MascotDeliveryFingerprint::of(config);
  if (!fingerprint) return;
  auto document = platform::parseJson(delivery);
  if (!document || !isDocument(*document)) return;

  nlohmann::json record = {{"recordVersion", kRecordVersion},
                           {"savedAt", platform::formatIso8601(clock_.now())},
                           {"delivery", std::move(*document)}};
  if (source) record["source"] = sourceRecord(*source);
  const auto error = platform::writeFileAtomically(folder_ / (*fingerprint + ".json"), platform::compactText(record),
                                                   {.createPrivateFolder = true});
  if (error) platform::consoleLine("mascot delivery not saved: " + error.message());
}

std::optional<MascotDeliveryLibrary::Record> MascotDeliveryLibrary::record(const std::string& fingerprint) const {
  if (!isFingerprint(fingerprint)) return std::nullopt;
  std::error_code error;
  const auto text = platform::readFile(folder_ / (fingerprint + ".json"), kMaxFileBytes, error);
  if (!text) return std::nullopt;
  const auto root = platform::parseJson(*text);
  if (!root || !root->is_object()) return std::nullopt;
  const auto delivery = root->find("delivery");
  if (delivery == root->end() || !isDocument(*delivery)) return std::nullopt;
  const auto source = root->find("source");
  return Record{.delivery = platform::compactText(*delivery),
                .source = sourceFromRecord(source == root->end() ? nullptr : &*source)};
}

void MascotDeliveryLibrary::evictStale(const std::set<std::string>& keeping, double olderThanSeconds) const {
  const double cutoff = clock_.now() - olderThanSeconds;
  std::error_code error;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder_, error))) return;
  // The non-throwing increment: a folder that changes while it is listed ends the pass.
  for (std::filesystem::directory_iterator entry(folder_, error), end; !error && entry != end;
       entry.increment(error)) {
    const auto& path = entry->path();
    if (keeping.contains(path.stem().string())) continue;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) continue;
    const double modified = static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
    std::error_code ignored;
    if (modified < cutoff) std::filesystem::remove(path, ignored);
  }
}

}  // namespace tovix::mascot
