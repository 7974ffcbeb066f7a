#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "agents/connectors/connector.h"
#include "agents/connectors/dedupe_window.h"
#include "agents/connectors/hermes_question_transport.h"
#include "agents/connectors/plugin_request_intake.h"
#include "agents/hermes_event_request.h"
#include "agents/hermes_interaction_request.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::agents {

// The connector of the Hermes agent, whose plugin posts to the local
// server's Hermes routes. Events are mapped to the common form, a repeat
// within 2 s of the first is dropped; clarify questions become an
// "AskUserQuestion" interaction whose answer goes back on the plugin's held
// connection. Open questions have no time-out. Main loop only.
class HermesSource final : public AgentEventConnector,
                           public InteractionConnector,
                           public std::enable_shared_from_this<HermesSource> {
 public:
  using Intake = PluginRequestIntake<HermesEventRequest, HermesInteractionRequest>;

  struct Dependencies {
    platform::Executor& main;
    const platform::Clock& clock;
    // The server's Hermes routes; without a server, both functions are empty
    // and the source attaches nothing.
    Intake intake;
    // Whether the Hermes plugin is installed.
    std::function<bool()> isPluginInstalled;
    // Rewrites the token file the plugin reads; may throw.
    std::function<void()> writePluginTokenFile;
  };

  static constexpr double kDedupTTL = 2;

  static std::shared_ptr<HermesSource> create(Dependencies dependencies);

  const std::string& id() const override;
  const control::AgentDisplayInfo& displayInfo() const override;
  // Refreshes the plugin's token file when it is installed, then attaches
  // to the server. Never throws.
  void start() override;
  // Detaches, and closes every open question without a response.
  void stop() override;

  void handle(const HermesEventRequest& request);
  // A blank question closes `connection` at once. A question reusing the
  // request id of an open one replaces it; the older one is closed without
  // a response.
  void handleInteraction(const HermesInteractionRequest& request,
                         std::shared_ptr<platform::HeldConnection> connection);

 private:
  explicit HermesSource(Dependencies dependencies) : deps_(std::move(dependencies)) {}

  bool shouldEmit(const AgentEvent& event);
  control::InteractionRequest questionRequest(const HermesInteractionRequest& request, const std::string& question,
                                              const std::string& requestId) const;

  Dependencies deps_;
  DedupeWindow recentEventKeys_{deps_.clock, kDedupTTL};
  std::map<std::string, std::shared_ptr<HermesQuestionTransport>> questionTransports_;
  platform::SequenceChecker sequence_{"HermesSource"};
};

}  // namespace tovix::agents
