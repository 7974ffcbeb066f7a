#pragma once

#include <memory>
#include <string>

#include "agents/connectors/connector.h"
#include "agents/connectors/terminal_focus.h"
#include "agents/installers/local_binary_resolver.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::agents {

// The connector of Kimi Code, which reports only through hooks. Every hook
// is emitted as it comes. Permission requests and uses of Kimi Code's
// question tool also raise an interaction, which can only bring the agent's
// terminal forward: the user answers there. Main loop only.
class KimiCodeSource final : public LocalHookConnector, public std::enable_shared_from_this<KimiCodeSource> {
 public:
  struct Dependencies {
    platform::Executor& main;
    const platform::Clock& clock;
    TerminalFocus terminalFocus;
  };

  static constexpr double kQuestionLifetime = 1800;

  static std::shared_ptr<KimiCodeSource> create(Dependencies dependencies);

  // Whether "kimi" is installed.
  static bool isAvailable(const LocalBinaryResolver& resolver);

  const std::string& id() const override;
  const control::AgentDisplayInfo& displayInfo() const override;
  void start() override {}
  void stop() override {}

  bool acceptsHook(const AgentEvent& event) const override;
  void handleHookEvent(const AgentEvent& event) override;
  void handleHookPermission(const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection) override;

 private:
  explicit KimiCodeSource(Dependencies dependencies) : deps_(std::move(dependencies)) {}

  Dependencies deps_;
  platform::SequenceChecker sequence_{"KimiCodeSource"};
};

}  // namespace tovix::agents
