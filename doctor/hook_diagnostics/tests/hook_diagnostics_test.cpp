#include "doctor/hook_diagnostics/hook_diagnostics.h"

#include <gtest/gtest.h>

#include <string>

namespace tovix::doctor {
namespace {

HookDiagnostics::Entry numbered(int number) {
  return {.receivedAt = 1'750'000'000.0 + number,
          .stage = "hook_router",
          .status = "routed",
          .detail = std::to_string(number)};
}

TEST(HookDiagnostics, KeepsTheNewestFiftyNewestFirst) {
  HookDiagnostics ring;
  for (int number = 1; number <= 50; ++number) ring.add(numbered(number));
  ASSERT_EQ(ring.entries().size(), 50u);
  EXPECT_EQ(ring.entries().front(), numbered(50));
  EXPECT_EQ(ring.entries().back(), numbered(1));

  ring.add(numbered(51));

  ASSERT_EQ(ring.entries().size(), 50u);
  EXPECT_EQ(ring.entries().front(), numbered(51));
  EXPECT_EQ(ring.entries().back(), numbered(2));
  for (std::size_t index = 0; index < ring.entries().size(); ++index)
    EXPECT_EQ(ring.entries()[index], numbered(51 - static_cast<int>(index))) << "at " << index;
}

TEST(HookDiagnostics, PayloadOfAnEmptyRingIsAnEmptyArray) {
  EXPECT_EQ(HookDiagnostics().recentPayload(), nlohmann::json::array());
}

TEST(HookDiagnostics, PayloadWritesEveryKeyWithNullForAbsentValuesNewestFirst) {
  HookDiagnostics ring;
  ring.add({.receivedAt = 1'700'000'000.1239, .stage = "local_server_decode", .status = "decode_failed"});
  ring.add({.receivedAt = 1'700'000'001.5,
            .stage = "local_server_decode",
            .hookEventName = "PreToolUse",
            .source = "claude-code",
            .assistantClientKind = "claude",
            .sessionId = "s-1",
            .route = "/hook",
            .connectorId = "claude-code",
            .status = "decoded",
            .detail = "subscriber_count=0"});

  const auto expected = nlohmann::json::parse(R"([
    {"received_at": "2023-11-14T22:13:21.500Z", "stage": "local_server_decode",
     "hook_event_name": "PreToolUse", "source": "claude-code", "assistant_client_kind": "claude",
     "session_id": "s-1", "route": "/hook", "connector_id": "claude-code", "status": "decoded",
     "detail": "subscriber_count=0"},
    {"received_at": "2023-11-14T22:13:20.123Z", "stage": "local_server_decode",
     "hook_event_name": null, "source": null, "assistant_client_kind": null, "session_id": null,
     "route": null, "connector_id": null, "status": "decode_failed", "detail": null}
  ])");
  EXPECT_EQ(ring.recentPayload(), expected);
}

}  // namespace
}  // namespace tovix::doctor
