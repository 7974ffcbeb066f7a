#include <unordered_set>

#include <gtest/gtest.h>

#include "apps/surface_layout/tovix_surface_identity.h"
#include "apps/surfaces/app_action_payload.h"
#include "apps/surfaces/tovix_surface_action_context.h"
#include "apps/surfaces/tovix_surface_dismiss_reason.h"

namespace tovix::apps {
namespace {

using agents::AnyCodable;
using Identity = TovixSurfaceIdentity;
using nlohmann::json;

TEST(TovixSurfaceIdentityTest, StorageKeysJoinTheFieldsUnescaped) {
  const struct {
    Identity identity;
    std::string key;
  } cases[] = {
      {Identity::slot("system-health", "tovix.speech"), "system-health:tovix.speech"},
      {Identity::instance("system-health", "tovix.toast", "U"), "system-health:tovix.toast:U"},
      {Identity::slot("a:b", "c:d"), "a:b:c:d"},
      {Identity::instance("a", "b:c", "d"), "a:b:c:d"},
  };
  for (const auto& [identity, key] : cases) EXPECT_EQ(identity.storageKey(), key);
}

TEST(TovixSurfaceIdentityTest, ASlotNeverEqualsAnInstanceAndEqualIdentitiesHashAlike) {
  const std::vector<Identity> distinct = {
      Identity::slot("app", "panel"),
      Identity::instance("app", "panel", ""),
      Identity::instance("app", "panel", "1"),
      Identity::slot("app", "panel2"),
      Identity::slot("app2", "panel"),
  };
  std::unordered_set<Identity> set(distinct.begin(), distinct.end());
  EXPECT_EQ(set.size(), distinct.size());
  for (const auto& identity : distinct) {
    EXPECT_EQ(set.count(identity), 1u);
    EXPECT_EQ(std::hash<Identity>()(identity), std::hash<Identity>()(Identity(identity)));
  }
  EXPECT_NE(Identity::slot("app", "panel"), Identity::instance("app", "panel", ""));
}

TEST(TovixSurfaceIdentityTest, AppActionPayloadAddsTheInstanceIdToObjectsOnly) {
  const auto slot = Identity::slot("app", "panel");
  const auto instance = Identity::instance("app", "panel", "I-1");
  const auto payloadOf = [](const Identity& identity, std::optional<json> payload) -> std::optional<json> {
    std::optional<AnyCodable> given;
    if (payload) given = AnyCodable::fromJson(*payload);
    const auto answer = appActionPayload(identity, given);
    if (!answer) return std::nullopt;
    return answer->json();
  };
  const struct {
    const char* name;
    Identity identity;
    std::optional<json> payload;
    std::optional<json> expected;
  } cases[] = {
      {"slot without payload", slot, std::nullopt, std::nullopt},
      {"slot with object", slot, json{{"a", 1}}, json{{"a", 1}}},
      {"instance without payload", instance, std::nullopt, json{{"surfaceInstanceId", "I-1"}}},
      {"instance with object", instance, json{{"a", 1}}, json{{"a", 1}, {"surfaceInstanceId", "I-1"}}},
      {"instance overrides a forged id", instance, json{{"surfaceInstanceId", "other"}},
       json{{"surfaceInstanceId", "I-1"}}},
      {"instance with list", instance, json::array({1, 2}), json::array({1, 2})},
      {"instance with text", instance, json("x"), json("x")},
      {"instance with null", instance, json(nullptr), json(nullptr)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(payloadOf(test.identity, test.payload), test.expected);
  }
}

TEST(TovixSurfaceDismissReasonTest, RawValuesRoundTripAndTimelineWordsAreDistinct) {
  const std::pair<TovixSurfaceDismissReason, std::string_view> words[] = {
      {TovixSurfaceDismissReason::appRequest, "app_request"},
      {TovixSurfaceDismissReason::surfaceClose, "close_button"},
      {TovixSurfaceDismissReason::escape, "escape"},
      {TovixSurfaceDismissReason::expired, "expired"},
      {TovixSurfaceDismissReason::replaced, "replaced"},
      {TovixSurfaceDismissReason::appCleared, "app_stopped"},
      {TovixSurfaceDismissReason::presentationFailed, "content_failure"},
  };
  for (const auto& [reason, word] : words) {
    EXPECT_EQ(dismissReasonFromRawValue(rawValue(reason)), reason);
    EXPECT_EQ(timelineWord(reason), word);
  }
  EXPECT_EQ(rawValue(TovixSurfaceDismissReason::appCleared), "appCleared");
  for (const auto* text : {"app_stopped", "AppCleared", "appcleared", "close_button", ""}) {
    EXPECT_EQ(dismissReasonFromRawValue(text), std::nullopt) << text;
  }
}

TEST(TovixSurfaceActionScopeTest, ABindingLastsForTheDeliveryOnly) {
  const TovixSurfaceActionContext outer{Identity::instance("app", "toast", "I-1"), "P-1"};
  const TovixSurfaceActionContext inner{Identity::slot("app", "panel"), std::nullopt};
  EXPECT_EQ(TovixSurfaceActionScope::context(), std::nullopt);

  TovixSurfaceActionScope::withValue(outer, [&] {
    EXPECT_EQ(TovixSurfaceActionScope::context(), outer);
    TovixSurfaceActionScope::withValue(inner, [&] { EXPECT_EQ(TovixSurfaceActionScope::context(), inner); });
    EXPECT_EQ(TovixSurfaceActionScope::context(), outer);
  });
  EXPECT_EQ(TovixSurfaceActionScope::context(), std::nullopt);

  EXPECT_THROW(TovixSurfaceActionScope::withValue(outer, [] { throw std::runtime_error("app failed"); }),
               std::runtime_error);
  EXPECT_EQ(TovixSurfaceActionScope::context(), std::nullopt);
}

}  // namespace
}  // namespace tovix::apps
