#include "mascot/store/saved_mascot.h"

#include "platform/json_dates.h"
#include "platform/json_reader.h"

namespace tovix::mascot {

namespace {

bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

const nlohmann::json& requiredObject(const platform::JsonObjectReader& reader, std::string_view key) {
  const auto& value = reader.required(key, "an object");
  if (!value.is_object()) reader.throwTypeMismatch(key, "an object", value);
  return value;
}

std::optional<nlohmann::json> optionalObject(const platform::JsonObjectReader& reader, std::string_view key) {
  const auto* value = reader.find(key);
  if (!value) return std::nullopt;
  if (!value->is_object()) reader.throwTypeMismatch(key, "an object", *value);
  return *value;
}

std::optional<platform::Date> optionalDate(const platform::JsonObjectReader& reader, std::string_view key) {
  const auto seconds = reader.number(key);
  if (!seconds) return std::nullopt;
  return platform::dateFromSecondsSince2001(*seconds);
}

platform::Uuid requiredUuid(const platform::JsonObjectReader& reader, std::string_view key) {
  const auto text = reader.requiredString(key);
  const auto uuid = platform::Uuid::parse(text);
  if (!uuid) {
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, reader.codingPath(key),
                                  "Attempted to decode UUID from invalid UUID string.");
  }
  return *uuid;
}

std::optional<SavedMascotResourceKind> optionalResourceKind(const platform::JsonObjectReader& reader) {
  const auto text = reader.string("resourceKind");
  if (!text) return std::nullopt;
  const auto kind = savedMascotResourceKindFromRawValue(*text);
  if (!kind) {
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, reader.codingPath("resourceKind"),
                                  "Cannot initialize SavedMascotResourceKind from invalid String value " + *text);
  }
  return kind;
}

template <class T>
void putIfPresent(nlohmann::json& json, const char* key, const std::optional<T>& value) {
  if (value) json[key] = *value;
}

}  // namespace

bool SavedMascot::isMarketplaceMascot() const {
  if (resourceKind) return *resourceKind == SavedMascotResourceKind::marketplaceListing;
  return hasText(listingId);
}

bool SavedMascot::isOwnerMascot() const {
  return resourceKind == SavedMascotResourceKind::mascot && hasText(resourceId);
}

bool SavedMascot::isAdmitted() const {
  if (isMarketplaceMascot() || isOwnerMascot()) return true;
  return templateSlug && (templateSlug->starts_with("local-edit-") || templateSlug->starts_with("local-workspace-"));
}

SavedMascot SavedMascot::fromJson(const nlohmann::json& json) {
  const platform::JsonObjectReader reader(json);
  SavedMascot mascot;
  const auto schemaVersion = reader.integer("savedMascotSchemaVersion");
  mascot.savedMascotSchemaVersion = schemaVersion.value_or(1);
  mascot.decodedFromLegacyStorage = !schemaVersion;
  mascot.id = requiredUuid(reader, "id");
  mascot.name = reader.requiredString("name");
  mascot.config = requiredObject(reader, "config");
  const auto& addedAt = reader.required("addedAt", "a number");
  if (!addedAt.is_number()) reader.throwTypeMismatch("addedAt", "a number", addedAt);
  mascot.addedAt = platform::dateFromSecondsSince2001(addedAt.get<double>());
  mascot.templateSlug = reader.string("templateSlug");
  mascot.listingId = reader.string("listingId");
  // Earlier versions named the installed marketplace release a snapshot.
  mascot.mascotVersion = reader.integer("mascotVersion");
  if (!mascot.mascotVersion) mascot.mascotVersion = reader.integer("snapshotVersion");
  mascot.marketplaceReleaseContentHash = reader.string("marketplaceReleaseContentHash");
  if (!mascot.marketplaceReleaseContentHash)
    mascot.marketplaceReleaseContentHash = reader.string("snapshotContentHash");
  mascot.previewVideoUrl = reader.string("previewVideoUrl");
  mascot.deliveryAccess = optionalObject(reader, "deliveryAccess");
  mascot.resourceKind = optionalResourceKind(reader);
  mascot.resourceId = reader.string("resourceId");
  mascot.resourceVersionNumber = reader.integer("resourceVersionNumber");
  mascot.runtimeBuildId = reader.string("runtimeBuildId");
  mascot.runtimeContentHash = reader.string("runtimeContentHash");
  mascot.sourceListingId = reader.string("sourceListingId");
  mascot.versionInstalledAt = optionalDate(reader, "versionInstalledAt");
  return mascot;
}

nlohmann::json SavedMascot::toJson() const {
  nlohmann::json json = {
      {"savedMascotSchemaVersion", savedMascotSchemaVersion},
      {"id", id.text()},
      {"name", name},
      {"config", config},
      {"addedAt", platform::secondsSince2001(addedAt)},
  };
  putIfPresent(json, "templateSlug", templateSlug);
  putIfPresent(json, "listingId", listingId);
  putIfPresent(json, "mascotVersion", mascotVersion);
  putIfPresent(json, "marketplaceReleaseContentHash", marketplaceReleaseContentHash);
  putIfPresent(json, "previewVideoUrl", previewVideoUrl);
  putIfPresent(json, "deliveryAccess", deliveryAccess);
  if (resourceKind) json["resourceKind"] = rawValue(*resourceKind);
  putIfPresent(json, "resourceId", resourceId);
  putIfPresent(json, "resourceVersionNumber", resourceVersionNumber);
  putIfPresent(json, "runtimeBuildId", runtimeBuildId);
  putIfPresent(json, "runtimeContentHash", runtimeContentHash);
  putIfPresent(json, "sourceListingId", sourceListingId);
  if (versionInstalledAt) json["versionInstalledAt"] = platform::secondsSince2001(*versionInstalledAt);
  return json;
}

}  // namespace tovix::mascot
