#include "control/notifications/notification_message.h"

#include <gtest/gtest.h>

#include "agents/claude_account_registry.h"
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
    const NotificationMessage row{
        .resolution = c.resolution, .snoozedUntil = c.snoozedUntil, .archivedAt = c.archivedAt};
    EXPECT_EQ(row.isPending(now), c.pending) << c.what;
  }
}

TEST(NotificationMessage, StoredTexts) {
  EXPECT_EQ(rawValue(NotificationKind::request), "permission");
  EXPECT_EQ(rawValue(NotificationKind::toast), "passive");
  for (const auto priority : {NotificationPriority::low, NotificationPriority::normal, NotificationPriority::high,
                              NotificationPriority::urgent}) {
    EXPECT_EQ(notificationPriorityFromRawValue(rawValue(priority)), priority);
  }
  for (const auto outcome : {ResolutionOutcome::pending, ResolutionOutcome::allowed, ResolutionOutcome::denied,
                             ResolutionOutcome::expired, ResolutionOutcome::unknown}) {
    EXPECT_EQ(resolutionOutcomeFromRawValue(rawValue(outcome)), outcome);
  }
  EXPECT_EQ(rawValue(NotificationPriority::urgent), "urgent");
  EXPECT_EQ(rawValue(ResolutionOutcome::expired), "expired");
  EXPECT_EQ(notificationPriorityFromRawValue("High"), std::nullopt);
  EXPECT_EQ(resolutionOutcomeFromRawValue("resolved"), std::nullopt);
}

TEST(NotificationMessage, KindsReadFromStoredTextAndFromRawText) {
  const struct {
    const char* text;
    NotificationKind stored;
    std::optional<NotificationKind> raw;
  } cases[] = {
      {"permission", NotificationKind::request, NotificationKind::request},
      {"elicitation", NotificationKind::request, std::nullopt},
      {"question", NotificationKind::request, std::nullopt},
      {"passive", NotificationKind::toast, NotificationKind::toast},
      {"request", NotificationKind::toast, std::nullopt},
      {"toast", NotificationKind::toast, std::nullopt},
      {"", NotificationKind::toast, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(notificationKindFromStoredText(c.text), c.stored) << c.text;
    EXPECT_EQ(notificationKindFromRawValue(c.text), c.raw) << c.text;
  }
}

NotificationMessage withPayload(std::optional<std::string> payload) {
  return NotificationMessage{.payloadType = "any", .payload = std::move(payload)};
}

TEST(NotificationPayloads, EncodeExactly) {
  EXPECT_EQ(encodePayload(ToastPayload{.pluginId = "internal", .title = "Done"}),
            R"({"pluginId":"internal","title":"Done"})");
  EXPECT_EQ(encodePayload(ToastPayload{.pluginId = " p ", .title = "Done", .body = "b"}),
            R"({"body":"b","pluginId":" p ","title":"Done"})");
  EXPECT_EQ(encodePayload(AskPayload{.pluginId = "p", .title = "Pick", .options = {{"A", "first"}, {"B"}}}),
            R"({"allowTextInput":false,"options":[{"description":"first","label":"A"},{"label":"B"}],)"
            R"("pluginId":"p","title":"Pick"})");
  EXPECT_EQ(encodePayload(agents::ClaudeAccountRegistry::Badge{"Work", "blue"}),
            R"({"colorName":"blue","label":"Work"})");
  EXPECT_EQ(encodePayload(ToastPayload{.pluginId = "p", .title = "\xff"}), std::nullopt) << "not UTF-8";
}

TEST(NotificationPayloads, DecodeNeedsTheRequiredKeysOnly) {
  const auto id = platform::Uuid::parse("0A1B2C3D-0000-4000-8000-00000000ABCD").value();
  EXPECT_EQ(decodePayload<ClaudePermissionPayload>(withPayload(R"({"toolName":"Bash"})")),
            ClaudePermissionPayload{.toolName = "Bash"});
  EXPECT_EQ(decodePayload<ClaudePermissionPayload>(
                withPayload(R"({"toolName":"Bash","eventId":"0a1b2c3d-0000-4000-8000-00000000abcd","extra":1})")),
            (ClaudePermissionPayload{.toolName = "Bash", .eventId = id}));
  EXPECT_EQ(decodePayload<ClaudePermissionPayload>(withPayload(R"({"toolName":"Bash","projectName":null})")),
            ClaudePermissionPayload{.toolName = "Bash"});
  EXPECT_EQ(decodePayload<ClaudeElicitationPayload>(withPayload(R"({"promptText":"Which?","sessionId":"s"})")),
            (ClaudeElicitationPayload{.sessionId = "s", .promptText = "Which?"}));
  EXPECT_EQ(
      decodePayload<AskPayload>(withPayload(R"({"pluginId":"p","title":"t","options":[],"allowTextInput":true})")),
      (AskPayload{.pluginId = "p", .title = "t", .allowTextInput = true}));
  EXPECT_EQ(decodePayload<agents::ClaudeAccountRegistry::Badge>(withPayload(R"({"label":"Work","colorName":"blue"})")),
            (agents::ClaudeAccountRegistry::Badge{"Work", "blue"}));

  const struct {
    const char* what;
    std::optional<std::string> payload;
  } failures[] = {
      {"no payload", std::nullopt},
      {"not JSON", "{"},
      {"not an object", "[]"},
      {"permission without toolName", R"({"projectName":"p"})"},
      {"toolName of another type", R"({"toolName":3})"},
      {"eventId that is no UUID", R"({"toolName":"Bash","eventId":"nope"})"},
  };
  for (const auto& c : failures) {
    EXPECT_EQ(decodePayload<ClaudePermissionPayload>(withPayload(c.payload)), std::nullopt) << c.what;
  }
  EXPECT_EQ(decodePayload<ClaudeElicitationPayload>(withPayload(R"({"sessionId":"s"})")), std::nullopt);
  EXPECT_EQ(decodePayload<AskPayload>(withPayload(R"({"pluginId":"p","title":"t","allowTextInput":true})")),
            std::nullopt);
  EXPECT_EQ(decodePayload<AskPayload>(withPayload(R"({"pluginId":"p","title":"t","options":[]})")), std::nullopt);
  EXPECT_EQ(decodePayload<ToastPayload>(withPayload(R"({"toolName":"Bash"})")), std::nullopt) << "another record";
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
