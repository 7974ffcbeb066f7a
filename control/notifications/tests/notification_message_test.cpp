#include "control/notifications/notification_message.h"

#include <gtest/gtest.h>

#include "control/notifications/notification_payloads.h"

namespace tovix::control {
namespace {

TEST(NotificationMessage, PendingUntilResolvedArchivedOrSnoozed) {
  constexpr platform::Date now = 1000;
  struct Case {
    const char* what;
    ResolutionOutcome resolution;
    std::optional<platform::Date> snoozedUntil;
    std::optional<platform::Date> archivedAt;
    bool pending;
  };
  const Case cases[] = {
      {"waiting", ResolutionOutcome::pending, {}, {}, true},
      {"snooze ends now", ResolutionOutcome::pending, now, {}, true},
      {"snoozed a moment longer", ResolutionOutcome::pending, now + 0.001, {}, false},
      {"archived", ResolutionOutcome::pending, {}, now, false},
      {"resolved, snooze over", ResolutionOutcome::allowed, now - 10, {}, false},
  };
  for (const auto& c : cases) {
    const NotificationMessage row{.resolution = c.resolution, .snoozedUntil = c.snoozedUntil, .archivedAt = c.archivedAt};
    EXPECT_EQ(row.isPending(now), c.pending) << c.what;
  }
}

TEST(NotificationMessage, StoredTexts) {
  EXPECT_EQ(rawValue(NotificationKind::request), "permission");
  EXPECT_EQ(rawValue(NotificationKind::toast), "passive");
  EXPECT_EQ(rawValue(NotificationPriority::high), "high");
  EXPECT_EQ(rawValue(ResolutionOutcome::expired), "expired");
}

TEST(NotificationPayloads, AbsentValuesLeaveTheirKeysOut) {
  EXPECT_EQ(nlohmann::json(ClaudePermissionPayload{.toolName = "Bash"}).dump(), R"({"toolName":"Bash"})");
  EXPECT_EQ(nlohmann::json(ClaudeElicitationPayload{.promptText = ""}).dump(), R"({"promptText":""})");
  const auto id = platform::Uuid::parse("0a1b2c3d-0000-4000-8000-00000000abcd").value();
  EXPECT_EQ(nlohmann::json(ClaudePermissionPayload{.toolName = "Bash", .eventId = id})["eventId"],
            "0A1B2C3D-0000-4000-8000-00000000ABCD");
}

}  // namespace
}  // namespace tovix::control
