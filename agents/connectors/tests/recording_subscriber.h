#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "agents/connectors/connector.h"
#include "agents/connectors/terminal_focus.h"
#include "platform/task.h"

namespace tovix::agents::testing {

// Subscribes to a connector and keeps, in arrival order, a line per event
// ("event <hook name>") and per interaction ("interaction <tool name>").
class RecordingSubscriber {
 public:
  template <class C>
    requires std::derived_from<C, AgentEventConnector> && std::derived_from<C, InteractionConnector>
  explicit RecordingSubscriber(C& connector) {
    connector.onEvent = [this](const AgentEvent& event) {
      events.push_back(event);
      log.push_back("event " + event.hookEventName());
    };
    connector.onInteraction = [this](control::ConnectorInteraction interaction) {
      return record(std::move(interaction));
    };
  }

  std::vector<std::string> log;
  std::vector<AgentEvent> events;
  std::vector<control::ConnectorInteraction> interactions;

 private:
  platform::Task<void> record(control::ConnectorInteraction interaction) {
    log.push_back("interaction " + interaction.request.toolName.value_or("-"));
    interactions.push_back(std::move(interaction));
    co_return;
  }
};

// A terminal focus that records the targets it is asked to bring forward.
struct RecordingTerminalFocus {
  TerminalFocus focus() {
    return {.bringForward = [this](const focus::TerminalFocusTarget& target) { targets.push_back(target); }};
  }

  std::vector<focus::TerminalFocusTarget> targets;
};

}  // namespace tovix::agents::testing
