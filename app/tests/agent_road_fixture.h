#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/local_storage.h"
#include "agents/connectors/claude_code_source.h"
#include "agents/connectors/codex_source.h"
#include "agents/connectors/connector_registry.h"
#include "agents/connectors/cursor_source.h"
#include "agents/sessions/session_store.h"
#include "agents/sessions/sessions_file.h"
#include "platform/manual_loop.h"
#include "platform/notification_center.h"
#include "server/local_hook_router.h"
#include "server/testing/live_server.h"

namespace tovix::app {

// Hooks from the real hook program, through the real server and router, to
// the Claude Code, Codex and Cursor connectors, with the test standing in for
// the built-in agent apps: it demands the connectors, folds their events into
// the session store and takes their interactions.
class AgentRoadFixture : public ::testing::Test, public server::testing::LiveServer {
 protected:
  AgentRoadFixture();

  // What an agent app does with an interaction of its connector.
  virtual platform::Task<void> takeInteraction(control::ConnectorInteraction interaction) = 0;

  platform::ProcessResult hook(const std::string& source, const std::string& body);
  const agents::AgentSession* session(const std::string& id) const;

  platform::ManualLoop background;
  platform::NotificationCenter notifications;
  agents::ClaudeAccountRegistry accounts{*f.appDefaults, f.home.path(), notifications};
  account::LocalStorage storage{f.paths, *f.appDefaults, f.loop.clock()};
  agents::SessionsFile sessionsFile{storage};
  agents::SessionStore sessions{sessionsFile, [](std::int32_t) { return std::nullopt; }};
  std::shared_ptr<agents::ConnectorRegistry> registry;
  std::shared_ptr<server::LocalHookRouter> router;
  std::shared_ptr<agents::ClaudeCodeSource> claude;
  std::shared_ptr<agents::CodexSource> codex;
  std::shared_ptr<agents::CursorSource> cursor;

 private:
  void lease(const std::string& connectorId, agents::AgentSource source);
};

}  // namespace tovix::app
