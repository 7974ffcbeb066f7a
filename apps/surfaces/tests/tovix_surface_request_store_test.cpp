#include "apps/surfaces/tovix_surface_request_store.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "diagnostics/testing/recording_timeline.h"
#include "platform/uuid.h"

namespace tovix::apps {
namespace {

using agents::AnyCodable;
using Identity = TovixSurfaceIdentity;
using Submission = TovixSurfaceRequestStore::Submission;
using nlohmann::json;

class TovixSurfaceRequestStoreTest : public ::testing::Test {
 protected:
  Submission keyed(std::optional<std::string> dedupeKey) { return {.props = {}, .dedupeKey = std::move(dedupeKey)}; }

  std::vector<json> records(const std::string& name) {
    timeline_.timeline().flush();
    return timeline_.records(name);
  }

  diagnostics::testing::RecordingTimeline timeline_;
  platform::ManualClock clock_{1'000.0};
  int nextId_ = 0;
  TovixSurfaceRequestStore store_{clock_, [this] { return "ID-" + std::to_string(++nextId_); }};
};

TEST_F(TovixSurfaceRequestStoreTest, ShowMountsASlotOnceAndThenUpdatesItInPlace) {
  const auto first = store_.show("break", "prompt", {.props = {{"title", "Stretch"}}, .dedupeKey = "k",
                                                     .requestedTTLSeconds = 30, .resolvedTTLSeconds = 20});
  EXPECT_TRUE(first.inserted);
  EXPECT_EQ(first.request.identity, Identity::slot("break", "prompt"));
  EXPECT_EQ(first.request.presentationId, "ID-1");
  EXPECT_EQ(first.request.mountedAt, 1'000.0);

  clock_.advance(5);
  const auto second = store_.show("break", "prompt", {.props = {}, .dedupeKey = "k"});
  EXPECT_FALSE(second.inserted);
  EXPECT_TRUE(second.displaced.empty());
  EXPECT_EQ(second.request.presentationId, "ID-1");
  EXPECT_EQ(second.request.mountedAt, 1'000.0);
  EXPECT_EQ(second.request.updatedAt, 1'005.0);
  EXPECT_EQ(second.request.requestedTTLSeconds, std::nullopt) << "show replaces the time to live";
  EXPECT_EQ(store_.mountedSurfaces().size(), 1u);

  const auto requested = records("surface.requested");
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested[0]["source"], "surface-request-store");
  EXPECT_EQ(requested[0]["level"], "core");
  EXPECT_FALSE(requested[0].contains("outcome"));
  EXPECT_EQ(requested[0]["app_id"], "break");
  EXPECT_EQ(requested[0]["surface_id"], "prompt");
  EXPECT_FALSE(requested[0].contains("surface_instance_id"));
  EXPECT_EQ(requested[0]["surface_presentation_id"], "ID-1");
  EXPECT_EQ(requested[0]["details"], (json{{"mutation", "mount"},
                                           {"dedupe_key", "k"},
                                           {"prop_keys", {"title"}},
                                           {"displaced_count", 0},
                                           {"requested_ttl_seconds", 30.0},
                                           {"resolved_ttl_seconds", 20.0}}));
  const auto updated = records("surface.updated");
  ASSERT_EQ(updated.size(), 1u);
  EXPECT_EQ(updated[0]["outcome"], "success");
  EXPECT_EQ(updated[0]["details"], (json{{"mutation", "update"},
                                         {"dedupe_key", "k"},
                                         {"prop_keys", json::array()},
                                         {"displaced_count", 0},
                                         {"requested_ttl_seconds", nullptr},
                                         {"resolved_ttl_seconds", nullptr}}));
}

TEST_F(TovixSurfaceRequestStoreTest, SpawnAddsAFreshInstanceEveryTime) {
  const auto first = store_.spawn("water", "toast", {.props = {{"title", "Drink"}}});
  const auto second = store_.spawn("water", "toast", {});
  EXPECT_EQ(first.request.identity, Identity::instance("water", "toast", "ID-1"));
  EXPECT_EQ(first.request.presentationId, "ID-2");
  EXPECT_EQ(second.request.identity, Identity::instance("water", "toast", "ID-3"));
  EXPECT_TRUE(second.inserted);
  EXPECT_EQ(store_.mountedSurfaces().size(), 2u);
  EXPECT_EQ(store_.identity("water", "ID-3"), second.request.identity);
  EXPECT_EQ(store_.identity("water", "ID-2"), std::nullopt) << "a presentation id is no instance id";
  EXPECT_EQ(store_.identity("break", "ID-1"), std::nullopt);

  const auto requested = records("surface.requested");
  ASSERT_EQ(requested.size(), 2u);
  EXPECT_EQ(requested[0]["surface_instance_id"], "ID-1");
  EXPECT_EQ(requested[0]["surface_presentation_id"], "ID-2");
  EXPECT_EQ(requested[0]["details"]["mutation"], "spawn");
  EXPECT_EQ(requested[0]["details"]["dedupe_key"], nullptr);
}

TEST_F(TovixSurfaceRequestStoreTest, ADedupeKeyDisplacesTheAppsOtherRequestsThatCarryIt) {
  enum class Verb { show, spawn };
  struct Step {
    Verb verb;
    std::string appId;
    std::string surfaceId;
    std::optional<std::string> dedupeKey;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::size_t displacedByLast;
    std::size_t mountedAfter;
  } cases[] = {
      {"a show displaces another surface's instance",
       {{Verb::spawn, "app", "toast", "K"}, {Verb::show, "app", "panel", "K"}}, 1, 1},
      {"a spawn displaces the earlier spawn", {{Verb::spawn, "app", "toast", "K"}, {Verb::spawn, "app", "toast", "K"}},
       1, 1},
      {"spawns without a key stay side by side",
       {{Verb::spawn, "app", "toast", std::nullopt}, {Verb::spawn, "app", "toast", std::nullopt}}, 0, 2},
      {"another app's key is never touched",
       {{Verb::show, "one", "panel", "K"}, {Verb::show, "two", "panel", "K"}}, 0, 2},
      {"a request without a key is never displaced",
       {{Verb::show, "app", "panel", std::nullopt}, {Verb::spawn, "app", "toast", "K"}}, 0, 2},
      {"a show never displaces its own slot", {{Verb::show, "app", "panel", "K"}, {Verb::show, "app", "panel", "K"}},
       0, 1},
      {"a show without a key clears the slot's key",
       {{Verb::show, "app", "panel", "K"}, {Verb::show, "app", "panel", std::nullopt},
        {Verb::spawn, "app", "toast", "K"}},
       0, 2},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TovixSurfaceRequestStore store(clock_);
    std::optional<TovixSurfaceStoreMutation> last;
    for (const auto& step : test.steps) {
      last = step.verb == Verb::show ? store.show(step.appId, step.surfaceId, keyed(step.dedupeKey))
                                     : store.spawn(step.appId, step.surfaceId, keyed(step.dedupeKey));
    }
    EXPECT_EQ(last->displaced.size(), test.displacedByLast);
    EXPECT_EQ(store.mountedSurfaces().size(), test.mountedAfter);
    EXPECT_NE(store.request(last->request.identity), nullptr);
  }
  const auto requested = records("surface.requested");
  EXPECT_EQ(std::count_if(requested.begin(), requested.end(),
                          [](const json& record) { return record["details"]["displaced_count"] == 1; }),
            2);
}

TEST_F(TovixSurfaceRequestStoreTest, UpdateChangesOnlyThePropsOfAMountedRequest) {
  const auto spawned =
      store_.spawn("app", "toast", {.props = {{"a", 1}}, .dedupeKey = "K", .requestedTTLSeconds = 10,
                                    .resolvedTTLSeconds = 8});
  clock_.advance(2);
  EXPECT_EQ(store_.update(Identity::instance("app", "toast", "nope"), {}), std::nullopt);
  EXPECT_EQ(store_.update(Identity::slot("app", "toast"), {}), std::nullopt);

  const auto updated = store_.update(spawned.request.identity, {{"b", true}, {"a", 2}});
  ASSERT_TRUE(updated);
  EXPECT_EQ(toJson(updated->props), (json{{"a", 2}, {"b", true}}));
  EXPECT_EQ(updated->dedupeKey, "K");
  EXPECT_EQ(updated->requestedTTLSeconds, 10.0);
  EXPECT_EQ(updated->resolvedTTLSeconds, 8.0);
  EXPECT_EQ(updated->presentationId, spawned.request.presentationId);
  EXPECT_EQ(updated->mountedAt, 1'000.0);
  EXPECT_EQ(updated->updatedAt, 1'002.0);

  const auto records = this->records("surface.updated");
  ASSERT_EQ(records.size(), 1u) << "an update of nothing records nothing";
  EXPECT_EQ(records[0]["outcome"], "success");
  EXPECT_EQ(records[0]["surface_instance_id"], "ID-1");
  EXPECT_EQ(records[0]["surface_presentation_id"], "ID-2");
  EXPECT_EQ(records[0]["details"], (json{{"prop_keys", {"a", "b"}}}));
}

TEST_F(TovixSurfaceRequestStoreTest, RemovalsTakeRequestsOutAndMountedAppsFollow) {
  store_.show("one", "panel", {});
  store_.spawn("one", "toast", {});
  const auto other = store_.show("two", "panel", {});
  EXPECT_EQ(store_.mountedAppIds(), (std::set<std::string>{"one", "two"}));

  const auto removed = store_.removeAll("one");
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_EQ(store_.mountedAppIds(), (std::set<std::string>{"two"}));

  const auto taken = store_.remove(other.request.identity);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->presentationId, other.request.presentationId);
  EXPECT_EQ(store_.remove(other.request.identity), std::nullopt);
  EXPECT_TRUE(store_.mountedAppIds().empty());
}

TEST(TovixSurfaceRequestStoreIdsTest, IdsAreUpperCaseUuidsByDefault) {
  platform::ManualClock clock;
  TovixSurfaceRequestStore store(clock);
  const auto spawned = store.spawn("app", "toast", {});
  for (const auto& id : {*spawned.request.identity.instanceId(), spawned.request.presentationId}) {
    EXPECT_EQ(id.size(), 36u);
    EXPECT_TRUE(platform::Uuid::parse(id));
    EXPECT_TRUE(std::none_of(id.begin(), id.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << id;
  }
  EXPECT_NE(*spawned.request.identity.instanceId(), spawned.request.presentationId);
}

}  // namespace
}  // namespace tovix::apps
