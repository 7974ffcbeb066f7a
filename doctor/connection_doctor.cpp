#include "doctor/connection_doctor.h"

#include "doctor/activity_checks.h"
#include "doctor/install_checks.h"
#include "platform/background.h"
#include "platform/files.h"

namespace tovix::doctor {
namespace {

constexpr std::size_t kPortFileMaxBytes = 64;

HealthOutcome askHealth(platform::HttpClient& http, const std::string& url) {
  try {
    const auto response = http.perform({.url = url, .timeoutSeconds = ConnectionDoctor::kHealthTimeout});
    return response.statusCode == 200 ? HealthOutcome::ok : HealthOutcome::errorAnswer;
  } catch (const platform::HttpTransferError& error) {
    return error.unreadableReply() ? HealthOutcome::errorAnswer : HealthOutcome::noAnswer;
  }
}

agents::HookCheck disconnectedRow(Integration integration) {
  return agents::HookCheck{.id = "disconnected_" + std::string(rawValue(integration)),
               .name = std::string(displayName(integration)),
               .status = agents::HookCheck::Status::warning,
               .message = "Disconnected in Connect. Reconnect it there to get reactions.",
               .canAutoFix = false};
}

}  // namespace

ConnectionDoctor::ConnectionDoctor(Dependencies dependencies)
    : deps_(std::move(dependencies)),
      deliveryTest_({.main = deps_.main,
                     .background = deps_.background,
                     .processes = deps_.processes,
                     .paths = deps_.paths,
                     .server = deps_.server,
                     .ring = deps_.hookDiagnostics}) {}

std::vector<Integration> ConnectionDoctor::activeIntegrations() const {
  std::vector<Integration> active;
  for (auto integration : kAllIntegrations)
    if (!deps_.isAppPaused(std::string(rawValue(integration)))) active.push_back(integration);
  return active;
}

bool ConnectionDoctor::isDisconnected(Integration integration) const {
  const auto key = disconnectedFlagKey(integration);
  return key && deps_.appDefaults.boolValue(*key);
}

void ConnectionDoctor::append(agents::HookCheck row) {
  sequence_.check();
  checks_.push_back(std::move(row));
  changed_.emit();
}

void ConnectionDoctor::append(const std::vector<agents::HookCheck>& rows) {
  sequence_.check();
  for (const auto& row : rows) append(row);
}

platform::Task<void> ConnectionDoctor::runDiagnostics() {
  sequence_.check();
  if (isRunning_) co_return;
  isRunning_ = true;
  const auto waiting = std::make_shared<std::vector<platform::SuspendedTask>>();
  afterRun_ = waiting;
  checks_.clear();
  changed_.emit();

  const auto active = activeIntegrations();
  std::vector<Integration> connected;
  for (auto integration : active)
    if (!isDisconnected(integration)) connected.push_back(integration);

  const auto& installers = deps_.installers;
  if (installers.hookProgramChecks)
    append(co_await platform::runInBackground(deps_.background, installers.hookProgramChecks));
  for (auto integration : active) {
    if (isDisconnected(integration)) {
      append(disconnectedRow(integration));
      continue;
    }
    append(co_await platform::runInBackground(
        deps_.background, [&installers, integration] { return installChecks(integration, installers); }));
  }

  append(checkServerRunning(deps_.server.lifecycleState(), deps_.server.port()));
  append(checkPortFile(readPortFile(), deps_.server.lifecycleState(), deps_.server.port()));
  append(co_await checkHealthEndpoint());
  const auto& names = deps_.runningProcessNames;
  append(checkAgentProcess(co_await platform::runInBackground(deps_.background, names)));

  for (auto integration : connected)
    if (auto agent = deliveryAgent(integration)) append(co_await deliveryTest_.run(*agent));

  const auto now = deps_.clock.now();
  const auto& ring = deps_.hookDiagnostics.entries();
  for (auto integration : connected) {
    switch (integration) {
      case Integration::claudeCode:
      case Integration::codex:
      case Integration::cursor:
        append(checkRealHookActivity(ring, *deliveryAgent(integration), now));
        break;
      case Integration::hermes:
        append(checkHermesActivity(ring, now));
        break;
      case Integration::openCode:
        append(checkOpenCodeActivity(ring, now));
        break;
      case Integration::kimiCode:
      case Integration::grokBuild:
        break;
    }
  }

  if (deps_.notices.databaseProblem)
    append(agents::HookCheck{.id = "notice_database",
                             .name = "Notice database",
                             .status = agents::HookCheck::Status::error,
                             .message = "Requests and notices are kept in memory until Tovix restarts: " +
                                        *deps_.notices.databaseProblem});
  append(checkLastEvent());
  isRunning_ = false;
  changed_.emit();
  for (auto& task : std::exchange(*waiting, {})) std::move(task).resumeOnLoop();
}

platform::Task<agents::HookCheck> ConnectionDoctor::checkHealthEndpoint() {
  const auto port = deps_.server.port();
  const auto url = "http://localhost:" + std::to_string(port) + "/health";
  auto& http = deps_.http;
  const auto outcome =
      co_await platform::runInBackground(deps_.background, [&http, url] { return askHealth(http, url); });
  co_return healthCheckRow(outcome, port);
}

std::optional<std::string> ConnectionDoctor::readPortFile() const {
  std::error_code error;
  return platform::readFile(deps_.paths.tovixHome() / "port", kPortFileMaxBytes, error);
}

agents::HookCheck ConnectionDoctor::checkLastEvent() const {
  std::int64_t total = 0;
  std::optional<LatestNotice> newest;
  // A notices table that cannot be read counts as empty.
  try {
    if (deps_.notices.totalCount) total = deps_.notices.totalCount();
  } catch (const std::exception&) {
  }
  try {
    if (deps_.notices.latest) newest = deps_.notices.latest();
  } catch (const std::exception&) {
  }
  return doctor::checkLastEvent(total, newest, deps_.clock.now());
}

}  // namespace tovix::doctor
