#include "apps/model/tovix_app_manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json_reader.h"

namespace tovix::apps {
namespace {

using Kind = platform::DecodingError::Kind;
using nlohmann::json;

json minimalManifest() {
  return json::parse(R"({"id": "water", "name": "Water", "version": "1.0.0",
                         "runtime": {"type": "native_system"}, "permissions": [], "connections": [],
                         "settings": {}})");
}

json fullManifest() {
  return json::parse(R"({
    "id": "claude-code", "name": "Claude Code", "description": "Follows Claude Code.", "version": "1.2.0",
    "runtime": {"type": "native_system", "entry": "ClaudeCodeRuntime"},
    "permissions": [{"rawValue": "mascot.behavior"}, {"rawValue": "surface.toast"}],
    "reactions": [{"input": "behavior::working", "lifetime": "held", "when": "While the agent is working",
                   "guidance": "Calm.", "respondsTo": ["Stop"]},
                  {"input": "action::wave", "when": "On hello"}],
    "connections": [{"id": "claude-code-hooks", "provider": "claude-code", "required": true,
                     "install": {"type": "local_hook_config", "path": "~/.claude/settings.json",
                                 "scopes": ["hooks"]}},
                    {"id": "web", "provider": "web", "required": false, "install": {"type": "oauth"}}],
    "settings": {"interval": {"type": "number", "label": "Remind me every", "defaultNumber": 45,
                              "minValue": 5, "maxValue": 120, "step": 5, "numberFormat": "integer",
                              "unit": "min", "options": [{"value": "a", "label": "A"}], "displayOrder": 2},
                 "name": {"type": "string", "label": "Name", "defaultString": "x", "options": []},
                 "on": {"type": "boolean", "label": "On", "defaultBoolean": true, "options": []}},
    "subscriptions": [{"kind": "input", "target": "time::hour"},
                      {"kind": "connectorEvent", "target": "claude-code-hooks"},
                      {"kind": "connectorInteraction", "target": "claude-code-hooks"}],
    "timers": {"tick": {"everyMinutes": 1.5}, "never": {}}
  })");
}

TEST(TovixAppManifestTest, FullManifestRoundTripsEveryField) {
  const auto manifest = TovixAppManifest::fromJson(fullManifest());
  EXPECT_EQ(manifest.description, "Follows Claude Code.");
  EXPECT_EQ(manifest.runtime.entry, "ClaudeCodeRuntime");
  ASSERT_EQ(manifest.permissions.size(), 2u);
  EXPECT_EQ(manifest.permissions[1].rawValue, "surface.toast");
  EXPECT_EQ(manifest.reactions[0].lifetime, TovixAppRequestLifetime::held);
  EXPECT_EQ(manifest.reactions[1].lifetime, std::nullopt);
  EXPECT_EQ(manifest.connections[0].install->type, TovixConnectionInstallKind::localHookConfig);
  EXPECT_EQ(manifest.connections[1].install->type, TovixConnectionInstallKind::oAuth);
  const auto& interval = manifest.settings.at("interval");
  EXPECT_EQ(interval.defaultNumber, 45.0);
  EXPECT_EQ(interval.numberFormat, TovixAppNumberFormat::integer);
  EXPECT_EQ(interval.displayOrder, 2);
  EXPECT_EQ(manifest.subscriptions[2].kind, TovixAppSubscription::Kind::connectorInteraction);
  EXPECT_EQ(manifest.timers.at("tick").everyMinutes, 1.5);
  EXPECT_EQ(manifest.timers.at("never").everyMinutes, std::nullopt);

  // Decoding what was encoded gives back the same values, and the same JSON.
  const auto encoded = manifest.toJson();
  const auto again = TovixAppManifest::fromJson(json(encoded));
  EXPECT_EQ(json(again.toJson()), json(encoded));
  EXPECT_EQ(again.settings, manifest.settings);
  EXPECT_EQ(again.connections, manifest.connections);
  EXPECT_EQ(again.reactions, manifest.reactions);
  EXPECT_EQ(json(encoded), fullManifest());
}

TEST(TovixAppManifestTest, MinimalManifestTakesDefaultsAndEncodesAllElevenKeys) {
  const auto manifest = TovixAppManifest::fromJson(minimalManifest());
  EXPECT_EQ(manifest.description, "");
  EXPECT_TRUE(manifest.reactions.empty());
  EXPECT_TRUE(manifest.subscriptions.empty());
  EXPECT_TRUE(manifest.timers.empty());
  EXPECT_EQ(manifest.runtime.entry, std::nullopt);

  const auto encoded = manifest.toJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : encoded.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "description", "version", "runtime", "permissions",
                                            "reactions", "connections", "settings", "subscriptions", "timers"}));
  EXPECT_EQ(json(encoded["runtime"]), json::parse(R"({"type": "native_system"})"));
}

TEST(TovixAppManifestTest, AbsentOptionalsStayOutOfNestedRecordsButOptionsAreAlwaysWritten) {
  auto document = minimalManifest();
  document["settings"]["n"] = {{"type", "number"}, {"label", "N"}};
  document["reactions"] = json::parse(R"([{"input": "behavior::error", "when": "When work fails"}])");
  const auto encoded = json(TovixAppManifest::fromJson(document).toJson());
  EXPECT_EQ(encoded["settings"]["n"], json::parse(R"({"type": "number", "label": "N", "options": []})"));
  EXPECT_EQ(encoded["reactions"][0], json::parse(R"({"input": "behavior::error", "when": "When work fails"})"));
}

TEST(TovixAppManifestTest, NullOptionalKeysDecodeAsTheirDefaults) {
  auto document = minimalManifest();
  for (const char* key : {"description", "reactions", "subscriptions", "timers"}) document[key] = nullptr;
  const auto manifest = TovixAppManifest::fromJson(document);
  EXPECT_EQ(manifest.description, "");
  EXPECT_TRUE(manifest.reactions.empty());
  EXPECT_TRUE(manifest.timers.empty());
}

TEST(TovixAppManifestTest, UnknownPermissionsAndKeysAreAccepted) {
  auto document = minimalManifest();
  document["permissions"] = json::parse(R"([{"rawValue": "teleport"}, {"rawValue": "teleport"}])");
  document["futureKey"] = 7;
  const auto manifest = TovixAppManifest::fromJson(document);
  EXPECT_EQ(manifest.permissions.size(), 2u);
  EXPECT_EQ(manifest.permissions[0], manifest.permissions[1]);
}

struct RefusalCase {
  const char* name;
  json::json_pointer pointer;
  json value;  // discarded: remove the member
  Kind kind;
  const char* codingPath;
};

TEST(TovixAppManifestTest, RefusesWhatTheFormatDoesNotAllowNamingThePlace) {
  const json remove = json::value_t::discarded;
  const std::vector<RefusalCase> cases = {
      {"settings missing", json::json_pointer("/settings"), remove, Kind::keyNotFound, "settings"},
      {"connections missing", json::json_pointer("/connections"), remove, Kind::keyNotFound, "connections"},
      {"permissions missing", json::json_pointer("/permissions"), remove, Kind::keyNotFound, "permissions"},
      {"id null", json::json_pointer("/id"), nullptr, Kind::valueNotFound, "id"},
      {"runtime null", json::json_pointer("/runtime"), nullptr, Kind::valueNotFound, "runtime"},
      {"version a number", json::json_pointer("/version"), 1, Kind::typeMismatch, "version"},
      {"runtime type other", json::json_pointer("/runtime/type"), "native", Kind::dataCorrupted, "runtime.type"},
      {"runtime type missing", json::json_pointer("/runtime/type"), remove, Kind::keyNotFound, "runtime.type"},
      {"permission bare string", json::json_pointer("/permissions"), json::parse(R"(["mascot.place"])"),
       Kind::typeMismatch, "permissions[0]"},
      {"install kind capitals", json::json_pointer("/connections"),
       json::parse(R"([{"id": "a", "provider": "b", "required": true, "install": {"type": "OAuth"}}])"),
       Kind::dataCorrupted, "connections[0].install.type"},
      {"required as text", json::json_pointer("/connections"),
       json::parse(R"([{"id": "a", "provider": "b", "required": "yes"}])"), Kind::typeMismatch,
       "connections[0].required"},
      {"subscription kind snake case", json::json_pointer("/subscriptions"),
       json::parse(R"([{"kind": "connector_event", "target": "x"}])"), Kind::dataCorrupted, "subscriptions[0].kind"},
      {"display order fraction", json::json_pointer("/settings"),
       json::parse(R"({"n": {"type": "number", "label": "N", "displayOrder": 2.5}})"), Kind::typeMismatch,
       "settings.n.displayOrder"},
      {"default number as text", json::json_pointer("/settings"),
       json::parse(R"({"n": {"type": "number", "label": "N", "defaultNumber": "45"}})"), Kind::typeMismatch,
       "settings.n.defaultNumber"},
      {"option without label", json::json_pointer("/settings"),
       json::parse(R"({"n": {"type": "string", "label": "N", "options": [{"value": "v"}]}})"), Kind::keyNotFound,
       "settings.n.options[0].label"},
      {"reaction lifetime unknown", json::json_pointer("/reactions"),
       json::parse(R"([{"input": "behavior::x", "when": "w", "lifetime": "Held"}])"), Kind::dataCorrupted,
       "reactions[0].lifetime"},
      {"timer minutes as text", json::json_pointer("/timers"), json::parse(R"({"t": {"everyMinutes": "5"}})"),
       Kind::typeMismatch, "timers.t.everyMinutes"},
  };
  for (const auto& refusal : cases) {
    SCOPED_TRACE(refusal.name);
    auto document = minimalManifest();
    if (refusal.value.is_discarded()) {
      document.at(refusal.pointer.parent_pointer()).erase(refusal.pointer.back());
    } else {
      document[refusal.pointer] = refusal.value;
    }
    try {
      TovixAppManifest::fromJson(document);
      ADD_FAILURE() << "decoded";
    } catch (const platform::DecodingError& error) {
      EXPECT_EQ(error.kind(), refusal.kind);
      EXPECT_EQ(error.codingPath(), refusal.codingPath);
    }
  }
}

TEST(TovixAppManifestTest, NestedRecordsCompareByEveryFieldAndAbsentDiffersFromPresent) {
  TovixAppReactionDeclaration calm{.input = "behavior::working", .when = "w", .guidance = "calm"};
  auto brisk = calm;
  brisk.guidance = "brisk";
  EXPECT_NE(calm, brisk);
  EXPECT_EQ(calm.identity(), brisk.identity());
  auto none = calm;
  none.guidance = std::nullopt;
  EXPECT_NE(none, calm);
  EXPECT_NE(TovixAppTimerDeclaration{}, TovixAppTimerDeclaration{.everyMinutes = 0});
}

}  // namespace
}  // namespace tovix::apps
