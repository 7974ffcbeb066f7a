#include "store/canvas_completion_announcements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testing/temp_folder.h"
#include "store/tests/mascot_updates_harness.h"

namespace tovix::store {
namespace {

using mascot::MascotActivationCompletion;

using testing::kCat;
constexpr const char* kVersionKey = "tovix.assistant.mascot-ready.11111111-1111-4111-8111-111111111111";
constexpr const char* kIdentityKey = "tovix.assistant.mascot-ready-identity.v2.11111111-1111-4111-8111-111111111111";

MascotActivationCompletion completion(std::int64_t version, const std::string& hash = "h") {
  return {{kCat, version, "b", hash}, "Cat", "detail", std::nullopt, false};
}

class CanvasCompletionAnnouncementsTest : public ::testing::Test {
 protected:
  platform::Bytes bytes(const std::string& text) { return {text.begin(), text.end()}; }

  platform::testing::TempFolder folder_;
  platform::ManualClock clock_{1'714'564'800};
  platform::Defaults defaults_{folder_ / "standard.json", clock_};
  CanvasCompletionAnnouncements announcements_{defaults_};
};

TEST_F(CanvasCompletionAnnouncementsTest, AnnouncedFollowsTheStoredVersionAndPresentationId) {
  const auto storedIdentity = completion(5).presentationId();
  struct Case {
    const char* name;
    std::optional<std::int64_t> storedVersion;
    std::optional<std::string> storedIdentity;
    MascotActivationCompletion candidate;
    bool announced;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, std::nullopt, completion(1), false},
      {"version only, same", 5, std::nullopt, completion(5, "other"), true},
      {"version only, newer", 5, std::nullopt, completion(6), false},
      {"identity, older", 5, storedIdentity, completion(4, "other"), true},
      {"identity, newer", 5, storedIdentity, completion(6), false},
      {"identity, same runtime", 5, storedIdentity, completion(5), true},
      {"identity, same version rebuilt", 5, storedIdentity, completion(5, "other"), false},
  };
  for (const auto& c : cases) {
    defaults_.remove(kVersionKey);
    defaults_.remove(kIdentityKey);
    if (c.storedVersion) defaults_.set(kVersionKey, *c.storedVersion);
    if (c.storedIdentity) defaults_.set(kIdentityKey, *c.storedIdentity);
    EXPECT_EQ(announcements_.hasAnnounced(c.candidate), c.announced) << c.name;
  }
}

TEST_F(CanvasCompletionAnnouncementsTest, MarkingStoresVersionAndPresentationId) {
  announcements_.markAnnounced(completion(7, "x"));
  EXPECT_EQ(defaults_.integer(kVersionKey), 7);
  EXPECT_EQ(defaults_.string(kIdentityKey), completion(7, "x").presentationId());
  EXPECT_TRUE(announcements_.hasAnnounced(completion(7, "x")));
  EXPECT_FALSE(announcements_.hasAnnounced(completion(7, "y")));
}

TEST_F(CanvasCompletionAnnouncementsTest, PendingQueueSurvivesARestartAndAnEmptyQueueRemovesTheKey) {
  mascot::CanvasUpdateCompletionCoordinator coordinator;
  coordinator.enqueue(completion(2), true);
  announcements_.persistPending(coordinator);

  platform::Defaults reopened(folder_ / "standard.json", clock_);
  EXPECT_EQ(CanvasCompletionAnnouncements(reopened).loadPending().pending, coordinator.pending);

  announcements_.persistPending({});
  EXPECT_EQ(defaults_.object(CanvasCompletionAnnouncements::kPendingKey), std::nullopt);
}

TEST_F(CanvasCompletionAnnouncementsTest, UnreadableStoredQueuesLoadEmpty) {
  const platform::DefaultsValue stored[] = {bytes("not json"), bytes("{\"completion\":1}"),
                                            std::string("[]")};
  for (const auto& value : stored) {
    defaults_.set(CanvasCompletionAnnouncements::kPendingKey, value);
    EXPECT_TRUE(announcements_.loadPending().pending.empty());
  }
}

TEST_F(CanvasCompletionAnnouncementsTest, AQueueThatCannotBeWrittenKeepsTheStoredOne) {
  mascot::CanvasUpdateCompletionCoordinator stored;
  stored.enqueue(completion(2), true);
  announcements_.persistPending(stored);

  auto broken = completion(3);
  broken.name = "\xff\xfe";
  mascot::CanvasUpdateCompletionCoordinator unwritable;
  unwritable.enqueue(broken, true);
  announcements_.persistPending(unwritable);

  EXPECT_EQ(announcements_.loadPending().pending, stored.pending);
}

}  // namespace
}  // namespace tovix::store
