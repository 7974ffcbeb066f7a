#include "doctor/connection_doctor.h"

#include "platform/background.h"
#include "platform/sleep.h"

namespace tovix::doctor {
namespace {

using ServerState = server::LocalServer::LifecycleState;

// Runs `step` when the bundle has it; a failure becomes one message
// "<label>: <description>". Answers whether the step ran and succeeded.
template <class Step>
bool attempt(std::vector<std::string>& messages, std::string_view label, Step step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    messages.push_back(std::string(label) + ": " + error.what());
    return false;
  }
}

bool holds(const std::function<bool()>& probe) { return probe && probe(); }

}  // namespace

platform::Task<void> ConnectionDoctor::repairAll() {
  sequence_.check();
  if (isRepairing_) co_return;
  isRepairing_ = true;
  repairError_.reset();
  changed_.emit();

  auto& server = deps_.server;
  if (server.lifecycleState() != ServerState::running) {
    server.restart(server.port());
    co_await platform::sleep(deps_.main, kRestartSettleSeconds);
  }
  if (server.lifecycleState() == ServerState::running) server.writeRuntimePortFile();

  std::vector<Integration> toReinstall;
  for (auto integration : activeIntegrations())
    if (!isDisconnected(integration)) toReinstall.push_back(integration);
  const auto messages =
      co_await platform::runInBackground(deps_.background, [this, toReinstall] { return reinstall(toReinstall); });
  if (!messages.empty()) {
    std::string joined;
    for (const auto& message : messages) joined += (joined.empty() ? "" : "\n") + message;
    repairError_ = joined;
    changed_.emit();
  }

  // The rows must come from a run that began after the repair.
  while (isRunning_) co_await runEnded();
  co_await runDiagnostics();
  isRepairing_ = false;
  changed_.emit();
}

std::vector<std::string> ConnectionDoctor::reinstall(const std::vector<Integration>& integrations) const {
  const auto& installers = deps_.installers;
  std::vector<std::string> messages;
  if (installers.ensureHookProgram) attempt(messages, "Agent link", installers.ensureHookProgram);
  if (!installers.reinstall) return messages;
  for (auto integration : integrations) {
    // A Hermes user who never had the plug-in is left alone.
    if (integration == Integration::hermes &&
        !(holds(installers.hermesFound) && holds(installers.hermesPluginInUse)))
      continue;
    if (integration == Integration::openCode && !holds(installers.openCodeFound)) continue;
    const auto label = displayName(integration);
    const bool installed = attempt(messages, label, [&] { installers.reinstall(integration); });
    if (integration != Integration::claudeCode || !installed || !installers.claudeExtraConfigFolders ||
        !installers.installClaudeAccount)
      continue;
    // The first failing account ends the accounts, with one message.
    attempt(messages, label, [&] {
      for (const auto& folder : installers.claudeExtraConfigFolders()) installers.installClaudeAccount(folder);
    });
  }
  return messages;
}

}  // namespace tovix::doctor
