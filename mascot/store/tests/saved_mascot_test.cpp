#include "mascot/store/saved_mascot.h"

#include <gtest/gtest.h>

#include "platform/json_reader.h"

namespace tovix::mascot {
namespace {

constexpr const char* kId = "6F9619FF-8B86-D011-B42D-00CF4FC964FF";

nlohmann::json minimalRecord() {
  return {
      {"savedMascotSchemaVersion", 2}, {"id", kId}, {"name", "Cat"}, {"config", {{"name", "Cat"}}}, {"addedAt", 100.5}};
}

nlohmann::json with(nlohmann::json record, const nlohmann::json& changes) {
  record.update(changes);
  return record;
}

TEST(SavedMascotTest, LegacyReleaseKeysAreReadOnlyWhenTheCurrentKeyIsAbsentOrNull) {
  struct Case {
    const char* what;
    nlohmann::json changes;
    std::optional<std::int64_t> version;
    std::optional<std::string> hash;
  };
  const Case cases[] = {
      {"legacy only", {{"snapshotVersion", 7}, {"snapshotContentHash", "old"}}, 7, "old"},
      {"current null",
       {{"mascotVersion", nullptr}, {"snapshotVersion", 7}, {"marketplaceReleaseContentHash", nullptr},
        {"snapshotContentHash", "old"}},
       7, "old"},
      {"both", {{"mascotVersion", 8}, {"snapshotVersion", 7}, {"marketplaceReleaseContentHash", "new"},
                {"snapshotContentHash", "old"}}, 8, "new"},
      {"neither", nlohmann::json::object(), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto mascot = SavedMascot::fromJson(with(minimalRecord(), c.changes));
    EXPECT_EQ(mascot.mascotVersion, c.version) << c.what;
    EXPECT_EQ(mascot.marketplaceReleaseContentHash, c.hash) << c.what;
    const auto written = mascot.toJson();
    EXPECT_FALSE(written.contains("snapshotVersion")) << c.what;
    EXPECT_FALSE(written.contains("snapshotContentHash")) << c.what;
    EXPECT_EQ(written.contains("mascotVersion"), c.version.has_value()) << c.what;
  }
}

TEST(SavedMascotTest, RecordWithoutSchemaVersionReadsAsLegacyVersionOne) {
  auto record = minimalRecord();
  record.erase("savedMascotSchemaVersion");
  const auto legacy = SavedMascot::fromJson(record);
  EXPECT_EQ(legacy.savedMascotSchemaVersion, 1);
  EXPECT_TRUE(legacy.decodedFromLegacyStorage);

  const auto current = SavedMascot::fromJson(minimalRecord());
  EXPECT_EQ(current.savedMascotSchemaVersion, 2);
  EXPECT_FALSE(current.decodedFromLegacyStorage);
}

TEST(SavedMascotTest, RecordThatCannotBeReadThrows) {
  const struct {
    const char* what;
    nlohmann::json record;
  } cases[] = {
      {"unknown resource kind", with(minimalRecord(), {{"resourceKind", "listing"}})},
      {"malformed id", with(minimalRecord(), {{"id", "not-a-uuid"}})},
      {"name of another type", with(minimalRecord(), {{"name", 3}})},
      {"config not an object", with(minimalRecord(), {{"config", "Cat"}})},
      {"added at as text", with(minimalRecord(), {{"addedAt", "yesterday"}})},
      {"delivery access not an object", with(minimalRecord(), {{"deliveryAccess", 1}})},
      {"not an object", nlohmann::json::array()},
  };
  for (const auto& c : cases) EXPECT_THROW(SavedMascot::fromJson(c.record), platform::DecodingError) << c.what;
  for (const char* required : {"id", "name", "config", "addedAt"}) {
    auto record = minimalRecord();
    record.erase(required);
    EXPECT_THROW(SavedMascot::fromJson(record), platform::DecodingError) << required;
  }
}

TEST(SavedMascotTest, RecordWithoutOptionalFieldsWritesExactlyTheFiveRequiredKeys) {
  auto record = minimalRecord();
  record["id"] = "6f9619ff-8b86-d011-b42d-00cf4fc964ff";
  const auto written = SavedMascot::fromJson(record).toJson();
  EXPECT_EQ(written, minimalRecord()) << "the lower-case id is written back in upper case";
}

TEST(SavedMascotTest, EveryFieldSurvivesAWriteAndARead) {
  const auto full = with(minimalRecord(), {{"templateSlug", "cat"},
                                           {"listingId", "L1"},
                                           {"mascotVersion", 3},
                                           {"marketplaceReleaseContentHash", "h"},
                                           {"previewVideoUrl", "https://example.com/p.webm"},
                                           {"deliveryAccess", {{"mode", "signed"}}},
                                           {"resourceKind", "marketplace_listing"},
                                           {"resourceId", "L1"},
                                           {"resourceVersionNumber", 3},
                                           {"runtimeBuildId", "b"},
                                           {"runtimeContentHash", "rh"},
                                           {"sourceListingId", "L1"},
                                           {"versionInstalledAt", 200.25}});
  EXPECT_EQ(SavedMascot::fromJson(full).toJson(), full);
  // Times are counted from 2001-01-01 in the file.
  EXPECT_DOUBLE_EQ(SavedMascot::fromJson(full).addedAt, 978'307'200 + 100.5);
}

TEST(SavedMascotTest, ClassificationFollowsTheResourceKindBeforeTheListingId) {
  using Kind = SavedMascotResourceKind;
  struct Case {
    const char* what;
    std::optional<Kind> kind;
    std::optional<std::string> resourceId;
    std::optional<std::string> listingId;
    std::optional<std::string> slug;
    bool marketplace;
    bool owner;
    bool admitted;
  };
  const Case cases[] = {
      {"no kind, empty listing", std::nullopt, std::nullopt, "", std::nullopt, false, false, false},
      {"no kind, listing", std::nullopt, std::nullopt, "L", std::nullopt, true, false, true},
      {"listing kind without listing id", Kind::marketplaceListing, std::nullopt, std::nullopt, std::nullopt, true,
       false, true},
      {"owner kind with listing id", Kind::mascot, "M", "L", std::nullopt, false, true, true},
      {"owner kind, empty resource id", Kind::mascot, "", std::nullopt, std::nullopt, false, false, false},
      {"owner kind, no resource id", Kind::mascot, std::nullopt, "L", std::nullopt, false, false, false},
      {"local edit", std::nullopt, std::nullopt, std::nullopt, "local-edit-42", false, false, true},
      {"local workspace", std::nullopt, std::nullopt, std::nullopt, "local-workspace-1", false, false, true},
      {"prefix is case-sensitive", std::nullopt, std::nullopt, std::nullopt, "Local-edit-42", false, false, false},
      {"dev export", std::nullopt, std::nullopt, std::nullopt, "dev:cat", false, false, false},
  };
  for (const auto& c : cases) {
    SavedMascot mascot;
    mascot.resourceKind = c.kind;
    mascot.resourceId = c.resourceId;
    mascot.listingId = c.listingId;
    mascot.templateSlug = c.slug;
    EXPECT_EQ(mascot.isMarketplaceMascot(), c.marketplace) << c.what;
    EXPECT_EQ(mascot.isOwnerMascot(), c.owner) << c.what;
    EXPECT_EQ(mascot.isAdmitted(), c.admitted) << c.what;
  }
}

}  // namespace
}  // namespace tovix::mascot
