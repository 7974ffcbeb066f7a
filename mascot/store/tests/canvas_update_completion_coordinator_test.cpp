#include "mascot/store/canvas_update_completion_coordinator.h"

#include <gtest/gtest.h>

namespace tovix::mascot {
namespace {

const platform::Uuid kCat = *platform::Uuid::parse("11111111-1111-4111-8111-111111111111");

MascotActivationCompletion completion(std::int64_t version, std::string build, std::string hash) {
  return {{kCat, version, std::move(build), std::move(hash)}, "Cat", "It is installed in your mascot library.",
          std::nullopt, false};
}

TEST(MascotActivationCompletionTest, PresentationIdTellsApartBuildsThatJoinAlike) {
  struct Case {
    std::int64_t version;
    const char* build;
    const char* hash;
    const char* expected;
  };
  const Case cases[] = {
      {3, "b1", "h", "11111111-1111-4111-8111-111111111111|3|2:b1|1:h"},
      {3, "b", "1|h", "11111111-1111-4111-8111-111111111111|3|1:b|3:1|h"},
      {0, "", "", "11111111-1111-4111-8111-111111111111|0|0:|0:"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(completion(c.version, c.build, c.hash).presentationId(), c.expected) << c.build << " " << c.hash;
  }
}

TEST(CanvasUpdateCompletionCoordinatorTest, ReadyCompletionsPassAndWaitingOnesQueueOncePerRuntime) {
  CanvasUpdateCompletionCoordinator coordinator;
  EXPECT_EQ(coordinator.enqueue(completion(2, "b", "h"), false), completion(2, "b", "h"));
  EXPECT_TRUE(coordinator.pending.empty());

  auto renamed = completion(2, "b", "h");
  renamed.name = "Cat 2";
  EXPECT_EQ(coordinator.enqueue(completion(2, "b", "h"), true), std::nullopt);
  EXPECT_EQ(coordinator.enqueue(renamed, true), std::nullopt);
  EXPECT_EQ(coordinator.enqueue(completion(2, "b", "other"), true), std::nullopt);
  ASSERT_EQ(coordinator.pending.size(), 2u);
  EXPECT_EQ(coordinator.pending[0].completion.name, "Cat");
  EXPECT_EQ(coordinator.pending[0].expectedRuntimeIdentity, completion(2, "b", "h").runtime);
}

TEST(CanvasUpdateCompletionCoordinatorTest, CommitReleasesOnlyTheExactRuntime) {
  CanvasUpdateCompletionCoordinator coordinator;
  coordinator.enqueue(completion(2, "b", "h"), true);
  coordinator.enqueue(completion(3, "b", "h"), true);

  EXPECT_TRUE(coordinator.runtimeDidCommit(completion(2, "b", "x").runtime).empty());
  EXPECT_TRUE(coordinator.runtimeDidCommit(completion(2, "c", "h").runtime).empty());
  EXPECT_EQ(coordinator.runtimeDidCommit(completion(3, "b", "h").runtime),
            std::vector<MascotActivationCompletion>{completion(3, "b", "h")});
  ASSERT_EQ(coordinator.pending.size(), 1u);
  EXPECT_EQ(coordinator.pending[0].completion.runtime.resourceVersionNumber, 2);
}

TEST(CanvasUpdateCompletionCoordinatorTest, PendingJsonRoundTripsAndLeavesOutAnAbsentInput) {
  CanvasUpdateCompletionCoordinator coordinator;
  auto showcased = completion(4, "b", "h");
  showcased.performanceInput = "action::wave";
  showcased.shouldShowcase = true;
  coordinator.enqueue(showcased, true);
  coordinator.enqueue(completion(5, "b", "h"), true);

  const auto json = coordinator.pendingJson();
  EXPECT_EQ(json[0]["completion"]["performanceInput"], "action::wave");
  EXPECT_FALSE(json[1]["completion"].contains("performanceInput"));
  EXPECT_EQ(json[1]["expectedRuntimeIdentity"],
            (nlohmann::json{{"mascotId", "11111111-1111-4111-8111-111111111111"},
                            {"resourceVersionNumber", 5},
                            {"runtimeBuildId", "b"},
                            {"runtimeContentHash", "h"}}));
  EXPECT_EQ(CanvasUpdateCompletionCoordinator::fromPendingJson(json).pending, coordinator.pending);
}

TEST(CanvasUpdateCompletionCoordinatorTest, UndecodableEntriesCostOnlyThemselves) {
  CanvasUpdateCompletionCoordinator coordinator;
  coordinator.enqueue(completion(6, "b", "h"), true);
  auto json = coordinator.pendingJson();
  auto badUuid = json[0];
  badUuid["completion"]["mascotId"] = "not-a-uuid";
  auto fractionalVersion = json[0];
  fractionalVersion["expectedRuntimeIdentity"]["resourceVersionNumber"] = 6.5;
  auto noShowcase = json[0];
  noShowcase["completion"].erase("shouldShowcase");
  json.push_back(badUuid);
  json.push_back(fractionalVersion);
  json.push_back(noShowcase);
  json.push_back(42);

  EXPECT_EQ(CanvasUpdateCompletionCoordinator::fromPendingJson(json).pending, coordinator.pending);
  EXPECT_TRUE(CanvasUpdateCompletionCoordinator::fromPendingJson({{"completion", 1}}).pending.empty());
}

}  // namespace
}  // namespace tovix::mascot
