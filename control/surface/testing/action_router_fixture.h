#pragma once

#include <memory>
#include <string>
#include <vector>

#include "control/interactions/transport_interaction_response_handler.h"
#include "control/store/testing/notification_store_fixture.h"
#include "control/surface/interaction_action_router.h"
#include "focus/testing/fake_proc_tree.h"

namespace tovix::control::testing {

class SessionList final : public focus::ControlSessionReading {
 public:
  std::vector<agents::AgentSession> sessions() const override { return list; }
  std::vector<agents::AgentSession> activeSessions() const override { return list; }
  std::vector<agents::AgentSession> list;
};

// An action router over a real store, whose focus requests are recorded as
// "terminal <pid> <folder>", "session <id>" or "bridge <folder>" once the
// focus queue ran. The Codex bridge takes every request it is offered.
class ActionRouterFixture : public NotificationStoreFixture {
 protected:
  // Adds `request` with the handler that writes answers to `transport`.
  platform::Uuid add(const InteractionRequest& request, std::shared_ptr<ResponseTransport> transport) {
    const auto handler = std::make_shared<TransportInteractionResponseHandler>(transport);
    return store->interactionChannel().add(request, transport, handler).value();
  }
  bool isPending(const platform::Uuid& id) const {
    for (const auto& row : store->pending()) {
      if (row.id == id) return true;
    }
    return false;
  }

  std::shared_ptr<NotificationStore> store = makeStore();
  SessionList sessions;
  platform::ManualLoop focusQueue;
  focus::testing::FakeProcTree proc;
  focus::ProcessTable processes{proc.root()};
  std::vector<std::string> focused;
  focus::TerminalFocusChannel focusChannel{sessions, loop, focusQueue, processes, recordingHandlers()};
  InteractionActionRouter router{
      std::make_shared<ControlResponseRouter>(store->sharedInteractionResolutionChannel(), store), *store, sessions,
      focusChannel};

 private:
  focus::TerminalFocusChannel::Handlers recordingHandlers() {
    return {.terminalFocus =
                [this](std::optional<std::int64_t> terminalPid, std::optional<std::int64_t>,
                       const std::optional<std::string>& projectDir) {
                  focused.push_back("terminal " + (terminalPid ? std::to_string(*terminalPid) : "-") + " " +
                                    projectDir.value_or("-"));
                },
            .sessionFocus = [this](const agents::AgentSession& session) { focused.push_back("session " + session.id); },
            .codexBridgeFocus =
                [this](const focus::TerminalFocusTarget& target) {
                  focused.push_back("bridge " + target.projectDir.value_or("-"));
                  return true;
                }};
  }
};

}  // namespace tovix::control::testing
