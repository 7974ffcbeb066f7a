#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/enum_names.h"
#include "platform/uuid.h"

namespace tovix::mascot {

// The kind of web-service resource an installed mascot comes from.
enum class SavedMascotResourceKind : std::uint8_t { marketplaceListing, mascot };

inline constexpr auto kSavedMascotResourceKindNames = platform::enumNames<SavedMascotResourceKind>({
    {SavedMascotResourceKind::marketplaceListing, "marketplace_listing"},
    {SavedMascotResourceKind::mascot, "mascot"},
});

constexpr std::string_view rawValue(SavedMascotResourceKind kind) { return kSavedMascotResourceKindNames.name(kind); }
constexpr std::optional<SavedMascotResourceKind> savedMascotResourceKindFromRawValue(std::string_view text) {
  return kSavedMascotResourceKindNames.parse(text);
}

// One installed mascot as "mascots.json" keeps it. The animation configuration
// and the delivery access are carried as the JSON objects they were read as:
// this library neither plays nor fetches media, and a rewrite keeps them whole.
struct SavedMascot {
  static constexpr std::int64_t kCurrentSchemaVersion = 2;

  std::int64_t savedMascotSchemaVersion = kCurrentSchemaVersion;
  // Read from a record without "savedMascotSchemaVersion"; never written.
  bool decodedFromLegacyStorage = false;
  platform::Uuid id = platform::Uuid::random();
  std::string name;
  nlohmann::json config = nlohmann::json::object();
  platform::Date addedAt = 0;
  std::optional<std::string> templateSlug;
  std::optional<std::string> listingId;
  std::optional<std::int64_t> mascotVersion;
  std::optional<std::string> marketplaceReleaseContentHash;
  std::optional<std::string> previewVideoUrl;
  std::optional<nlohmann::json> deliveryAccess;
  // The runtime identity as the web service names it, and where it derives from.
  std::optional<SavedMascotResourceKind> resourceKind;
  std::optional<std::string> resourceId;
  std::optional<std::int64_t> resourceVersionNumber;
  std::optional<std::string> runtimeBuildId;
  std::optional<std::string> runtimeContentHash;
  std::optional<std::string> sourceListingId;
  std::optional<platform::Date> versionInstalledAt;

  bool operator==(const SavedMascot&) const = default;

  // The resource kind decides when there is one; older records only have a listing id.
  bool isMarketplaceMascot() const;
  // A mascot the user made in the web editor.
  bool isOwnerMascot() const;
  // Whether the library keeps it and it may become the active mascot: a
  // marketplace or owner mascot, or a local edit. Dev-canvas exports are not.
  bool isAdmitted() const;

  // Throws platform::DecodingError when a required key is missing or any key
  // has the wrong type or value.
  static SavedMascot fromJson(const nlohmann::json& json);
  nlohmann::json toJson() const;
};

}  // namespace tovix::mascot
