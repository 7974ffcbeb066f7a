#include "focus/control_session_surface.h"

#include <gtest/gtest.h>

#include "account/testing/storage_fixture.h"
#include "agents/sessions/session_store.h"
#include "focus/session_store_reader.h"
#include "platform/notification_center.h"

namespace tovix::focus {
namespace {

using agents::AgentSessionEvent;
using agents::AgentSource;
using EventKind = AgentSessionEvent::Kind;
using Phase = agents::AgentSession::Phase;
using Stats = ControlSessionSurface::Stats;
using Item = agents::SessionSwitcherStore::Item;

class ControlSessionSurfaceTest : public account::testing::StorageFixture, public ::testing::Test {
 protected:
  void record(const std::string& id, EventKind kind, AgentSessionEvent fields = {}) {
    fields.sessionId = id;
    fields.kind = std::move(kind);
    if (fields.source == AgentSource::unknown) fields.source = AgentSource::claudeCode;
    fields.occurredAt = 1'000;
    store.recordSessionEvent(fields);
  }
  std::string claudeFolder() const { return (home / ".claude").string(); }
  void addExtraAccount() {
    registry.persist({{"extra", "Work", (home / "work-claude").string(), "asagi"}});
  }

  agents::SessionsFile file{storage};
  agents::SessionStore store{file, [](std::int32_t) { return std::nullopt; }};
  SessionStoreReader reader{store};
  platform::NotificationCenter center;
  agents::ClaudeAccountRegistry registry{*defaults, home.path(), center};
  ControlSessionSurface surface{reader, registry};
};

TEST_F(ControlSessionSurfaceTest, ShowsNothingWithoutActiveSessions) {
  record("gone", EventKind::running());
  record("gone", EventKind::ended());
  EXPECT_TRUE(surface.activeSessionSwitcherItems().empty());
  EXPECT_TRUE(surface.activeSessionSummaries().empty());
  EXPECT_FALSE(surface.isAnySessionWorking());
  EXPECT_EQ(surface.stats(std::nullopt), Stats{});
  EXPECT_EQ(&surface.sessionReader(), &reader);
}

TEST_F(ControlSessionSurfaceTest, CountsTheSessionsOfTheAllowedApps) {
  record("idle2", EventKind::started());
  record("idle2", EventKind::subagentStarted("a"));
  record("idle2", EventKind::subagentStarted("b"));
  record("idle2", EventKind::idle());
  record("idle0", EventKind::started());
  record("run", EventKind::running());
  record("cx", EventKind::compacting(), {.source = AgentSource::codex});
  record("gone", EventKind::running(), {.source = AgentSource::codex});
  record("gone", EventKind::ended());

  const struct {
    const char* name;
    std::optional<std::set<std::string>> allowed;
    Stats expected;
  } cases[] = {
      {"every app", std::nullopt, {3, 2, 1, 1, {"claude-code", "codex"}, {}}},
      {"Codex only: a running Claude Code session adds nothing", std::set<std::string>{"codex"},
       {1, 0, 1, 0, {"codex"}, {}}},
      {"Claude Code only: the idle session with subagents counts", std::set<std::string>{"claude-code"},
       {2, 2, 0, 1, {"claude-code"}, {}}},
      {"an empty set lets nothing through", std::set<std::string>{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(surface.stats(c.allowed), c.expected) << c.name;
  EXPECT_TRUE(surface.isAnySessionWorking());

  record("run", EventKind::idle());
  record("cx", EventKind::idle(), {.source = AgentSource::codex});
  EXPECT_FALSE(surface.isAnySessionWorking()) << "subagents alone are not work";
}

TEST_F(ControlSessionSurfaceTest, FillsTheSwitcherRowsAndSummaries) {
  record("named", EventKind::running(), {.projectDir = "/work/app", .projectName = "App"});
  record("folder", EventKind::started(), {.projectDir = "/work/tool/", .source = AgentSource::codex});
  record("bare", EventKind::compacting());
  record("bare", EventKind::compacting());

  const auto items = surface.activeSessionSwitcherItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], (Item{.id = "bare", .projectLabel = "Session", .phase = Phase::compacting, .startedAt = 1'000,
                            .lastEventAt = 1'000}));
  EXPECT_EQ(items[1].projectLabel, "tool");
  EXPECT_EQ(items[2].projectLabel, "App");
  EXPECT_EQ(items[2].phase, Phase::running);
  EXPECT_EQ(surface.activeSessionSummaries(),
            (std::vector<ControlSessionSurface::ActiveSessionSummary>{
                {"bare", std::nullopt, 2}, {"folder", std::nullopt, 1}, {"named", "App", 1}}));
}

TEST_F(ControlSessionSurfaceTest, BadgesClaudeCodeSessionsOnlyWhileExtraAccountsExist) {
  record("mine", EventKind::running(), {.transcriptPath = claudeFolder() + "/projects/a.jsonl"});
  record("work", EventKind::running(), {.transcriptPath = (home / "work-claude/projects/b.jsonl").string()});
  record("codex", EventKind::running(), {.source = AgentSource::codex, .transcriptPath = claudeFolder() + "/c.jsonl"});

  for (const auto& item : surface.activeSessionSwitcherItems()) EXPECT_FALSE(item.accountLabel) << item.id;
  EXPECT_TRUE(surface.stats(std::nullopt).activeAccountColorNames.empty()) << "the default account alone";

  addExtraAccount();
  const auto items = surface.activeSessionSwitcherItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].accountLabel, std::nullopt) << "a Codex session never gets a badge";
  EXPECT_EQ(items[1].accountLabel, "Work");
  EXPECT_EQ(items[1].accountColorName, "asagi");
  EXPECT_EQ(items[2].accountLabel, "Default");
  EXPECT_EQ(items[2].accountColorName, "daidai");
  EXPECT_EQ(surface.stats(std::nullopt).activeAccountColorNames, (std::vector<std::string>{"daidai", "asagi"}))
      << "the default account leads";
  EXPECT_EQ(surface.stats(std::set<std::string>{"codex"}).activeAccountColorNames, std::vector<std::string>{});

  record("mine", EventKind::ended());
  EXPECT_EQ(surface.stats(std::nullopt).activeAccountColorNames, (std::vector<std::string>{"asagi"}));
}

}  // namespace
}  // namespace tovix::focus
