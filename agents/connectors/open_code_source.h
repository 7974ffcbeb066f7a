#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "agents/connectors/connector.h"
#include "agents/connectors/dedupe_window.h"
#include "agents/connectors/open_code_remote_closable.h"
#include "agents/connectors/plugin_request_intake.h"
#include "agents/open_code_event_request.h"
#include "agents/open_code_interaction_request.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::agents {

// The connector of OpenCode, which reports through its plug-in: events come
// in as posts, questions and permission requests as posts whose connection
// is held for the answer. Each event is emitted once under the common hook
// name (a repeat within a second is dropped); each held request becomes an
// interaction answered on its connection. Main loop only.
class OpenCodeSource final : public AgentEventConnector,
                             public InteractionConnector,
                             public std::enable_shared_from_this<OpenCodeSource> {
 public:
  using Intake = PluginRequestIntake<OpenCodeEventRequest, OpenCodeInteractionRequest>;

  struct Dependencies {
    platform::Executor& main;
    const platform::Clock& clock;
    // The local server's OpenCode routes.
    Intake intake;
    // Rewrites the plug-in's token file if the plug-in is installed, so that
    // it posts with the current token. May throw; the source starts anyway.
    std::function<void()> refreshPluginToken;
  };

  // The only OpenCode release whose held requests are served; any other is
  // told to ask in OpenCode itself.
  static constexpr std::string_view kSupportedVersion = "1.18.18";
  static constexpr double kRepeatWindow = 1;

  static std::shared_ptr<OpenCodeSource> create(Dependencies dependencies);

  const std::string& id() const override;
  const control::AgentDisplayInfo& displayInfo() const override;
  // Never throws.
  void start() override;
  // Detaches from the server and supersedes every held request.
  void stop() override;

  void handle(const OpenCodeEventRequest& request);
  // Owns the answer on `connection` from the call on.
  void handleInteraction(const OpenCodeInteractionRequest& request,
                         std::shared_ptr<platform::HeldConnection> connection);

 private:
  explicit OpenCodeSource(Dependencies dependencies) : deps_(std::move(dependencies)) {}

  bool shouldEmit(const AgentEvent& event);
  void supersede(const std::string& requestId);
  void hold(const std::string& requestId, const std::shared_ptr<OpenCodeRemoteClosable>& transport);

  Dependencies deps_;
  std::map<std::string, std::shared_ptr<OpenCodeRemoteClosable>> transports_;
  std::map<std::string, std::string> sessionDirectories_;
  DedupeWindow recentEventKeys_{deps_.clock, kRepeatWindow};
  platform::SequenceChecker sequence_{"OpenCodeSource"};
};

}  // namespace tovix::agents
