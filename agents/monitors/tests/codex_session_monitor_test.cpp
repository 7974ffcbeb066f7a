#include "agents/monitors/codex_session_monitor.h"

#include <gtest/gtest.h>

namespace tovix::agents {
namespace {

TEST(CodexSessionMonitorTest, TheSessionsRootFollowsCodexHome) {
  const std::filesystem::path home = "/home/a";
  EXPECT_EQ(CodexSessionMonitor::defaultSessionsRoot({{"CODEX_HOME", "/opt/codex"}}, home), "/opt/codex/sessions");
  EXPECT_EQ(CodexSessionMonitor::defaultSessionsRoot({{"CODEX_HOME", ""}}, home), "/home/a/.codex/sessions");
  EXPECT_EQ(CodexSessionMonitor::defaultSessionsRoot({}, home), "/home/a/.codex/sessions");
}

}  // namespace
}  // namespace tovix::agents
