#pragma once

#include <memory>
#include <string>

#include "agents/connectors/connector.h"
#include "agents/connectors/dedupe_window.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::agents {

// The connector of Cursor's agent. Cursor reports only through hooks, under
// names of its own; each event is rewritten into the common hook vocabulary,
// and a repeat of the same moment within 2 s is dropped. Decisions stay in
// Cursor: a permission request can only bring the terminal forward. Main
// loop only.
class CursorSource final : public LocalHookConnector, public std::enable_shared_from_this<CursorSource> {
 public:
  struct Dependencies {
    platform::Executor& main;
    const platform::Clock& clock;
  };

  static constexpr double kDedupTTL = 2;

  static std::shared_ptr<CursorSource> create(Dependencies dependencies);

  // A new event (new id, received now) under the common hook name, with
  // source "cursor" when it had none; the text of an "afterAgentResponse"
  // becomes its last assistant message.
  static AgentEvent normalized(const AgentEvent& event, const platform::Clock& clock);

  const std::string& id() const override;
  const control::AgentDisplayInfo& displayInfo() const override;
  void start() override {}
  void stop() override {}

  bool acceptsHook(const AgentEvent& event) const override;
  void handleHookEvent(const AgentEvent& event) override;
  // The request is raised even when its event is a suppressed repeat.
  void handleHookPermission(const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection) override;

 private:
  explicit CursorSource(Dependencies dependencies) : deps_(dependencies) {}

  // The common hook name for one of Cursor's; any other name is kept.
  static std::string normalizedHookName(const std::string& name);
  bool shouldEmit(const AgentEvent& normalizedEvent);

  Dependencies deps_;
  DedupeWindow recentEventKeys_{deps_.clock, kDedupTTL};
  platform::SequenceChecker sequence_{"CursorSource"};
};

}  // namespace tovix::agents
