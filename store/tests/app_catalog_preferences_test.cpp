#include "store/app_catalog_preferences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace tovix::store {
namespace {

using platform::DefaultsValue;
using Array = DefaultsValue::Array;
using Dictionary = DefaultsValue::Dictionary;
using Keys = AppCatalogPreferences;

TEST(AppCatalogPreferencesTest, LoadsWellFormedValuesAndDerivesTheRemovedAppsOnce) {
  struct Case {
    std::string name;
    Dictionary stored;
    AppCatalogPreferences expected;
    Array removedStoredAfter;
  };
  // What a preceding load left; a value of the wrong shape keeps it.
  const AppCatalogPreferences before{{"music"}, {"codex"}, {{"water", false}}};
  const std::vector<Case> cases = {
      {"nothing stored", {}, {{"music"}, {"music"}, {{"water", false}}}, Array{"music"}},
      {"paused apps outside and inside the legacy catalog",
       {{Keys::kPausedAppIdsKey, Array{"water", "reminders", "music"}}},
       {{"music", "reminders", "water"}, {"music", "water"}, {{"water", false}}},
       Array{"music", "water"}},
      {"a stored removed list",
       {{Keys::kPausedAppIdsKey, Array{"water"}}, {Keys::kRemovedCatalogAppIdsKey, Array{"dice", "cursor"}}},
       {{"water"}, {"cursor", "dice"}, {{"water", false}}},
       Array{"dice", "cursor"}},
      {"an empty removed list",
       {{Keys::kRemovedCatalogAppIdsKey, Array{}}},
       {{"music"}, {}, {{"water", false}}},
       Array{}},
      {"a removed list holding a number",
       {{Keys::kPausedAppIdsKey, Array{"codex"}}, {Keys::kRemovedCatalogAppIdsKey, Array{"dice", 3}}},
       {{"codex"}, {"codex"}, {{"water", false}}},
       Array{"codex"}},
      {"paused apps of the wrong shape",
       {{Keys::kPausedAppIdsKey, Array{"water", true}}, {Keys::kRemovedCatalogAppIdsKey, "water"}},
       {{"music"}, {"music"}, {{"water", false}}},
       Array{"music"}},
      {"menu overrides",
       {{Keys::kMenuVisibilityOverridesKey, Dictionary{{"break", true}, {"music", false}}}},
       {{"music"}, {"music"}, {{"break", true}, {"music", false}}},
       Array{"music"}},
      {"menu overrides with one value that is no Boolean",
       {{Keys::kMenuVisibilityOverridesKey, Dictionary{{"break", true}, {"music", 0}}}},
       {{"music"}, {"music"}, {{"water", false}}},
       Array{"music"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::TempFolder folder;
    platform::ManualClock clock{1'700'000'000};
    platform::Defaults defaults(folder / "app.json", clock);
    for (const auto& [key, value] : c.stored) defaults.set(key, value);

    auto preferences = before;
    preferences.loadAppPreferences(defaults);

    EXPECT_EQ(preferences, c.expected);
    EXPECT_EQ(defaults.object(Keys::kRemovedCatalogAppIdsKey), DefaultsValue(c.removedStoredAfter));
  }
}

}  // namespace
}  // namespace tovix::store
