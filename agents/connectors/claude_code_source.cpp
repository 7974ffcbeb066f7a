#include "agents/connectors/claude_code_source.h"

#include <algorithm>

#include "agents/connectors/accent_colors.h"
#include "agents/connectors/interaction_delivery.h"
#include "agents/hook_event_type.h"
#include "control/interactions/interaction_request.h"
#include "control/transport/hook_connection_transport.h"

namespace tovix::agents {

namespace {

// The "projects" folder of a configuration folder, normalised, with the
// symbolic links that exist resolved.
std::string projectsRoot(const std::string& configDir) {
  const auto root = (std::filesystem::path(configDir) / "projects").lexically_normal();
  std::error_code error;
  const auto resolved = std::filesystem::weakly_canonical(root, error);
  return (error ? root : resolved).string();
}

std::string lifecycleKey(HookEventType type, const std::string& sessionId) {
  return std::string(rawValue(type)) + "|" + sessionId;
}

}  // namespace

std::shared_ptr<ClaudeCodeSource> ClaudeCodeSource::create(SessionMonitoringMode monitoringMode,
                                                           Dependencies dependencies) {
  return std::shared_ptr<ClaudeCodeSource>(new ClaudeCodeSource(monitoringMode, std::move(dependencies)));
}

ClaudeCodeSource::ClaudeCodeSource(SessionMonitoringMode monitoringMode, Dependencies dependencies)
    : displayInfo_{"Claude Code", "c.circle.fill", AccentColors::brandOrange},
      deps_(std::move(dependencies)),
      interruptObserver_(ClaudeCodeTranscriptInterruptObserver::create(deps_.interruptObserver)),
      monitoringMode_(monitoringMode) {}

ClaudeCodeSource::~ClaudeCodeSource() {
  if (accountsObserver_) deps_.notifications.removeObserver(*accountsObserver_);
  interruptObserver_->stop();
  for (const auto& monitor : claudeMonitors_) monitor->stop();
}

bool ClaudeCodeSource::acceptsHook(const AgentEvent& event) const {
  sequence_.check();
  return event.assistantClientKind() == AgentEvent::AssistantClientKind::claude;
}

void ClaudeCodeSource::emit(const AgentEvent& event) const {
  if (onEvent) onEvent(event);
}

void ClaudeCodeSource::handleHookEvent(const AgentEvent& event) {
  sequence_.check();
  const auto& sessionId = event.sessionId();
  if (sessionId && !sessionId->empty()) {
    switch (hookEventTypeFromRawValue(event.hookEventName()).value_or(HookEventType::notification)) {
      case HookEventType::sessionEnd:
      case HookEventType::stop:
        hookLifecycleKeys_[lifecycleKey(HookEventType::stop, *sessionId)] = deps_.clock.now();
        break;
      case HookEventType::userPromptSubmit:
        hookLifecycleKeys_[lifecycleKey(HookEventType::userPromptSubmit, *sessionId)] = deps_.clock.now();
        break;
      default:
        break;
    }
    sweepExpiredLifecycleKeys();
  }
  interruptObserver_->observe(event);
  emit(event);
}

void ClaudeCodeSource::sweepExpiredLifecycleKeys() {
  const auto oldest = deps_.clock.now() - kHookDedupTTL;
  std::erase_if(hookLifecycleKeys_, [&](const auto& entry) { return entry.second < oldest; });
}

void ClaudeCodeSource::handleHookPermission(const AgentEvent& event,
                                            std::shared_ptr<platform::HeldConnection> connection) {
  sequence_.check();
  auto transport = std::make_shared<control::HookConnectionTransport>(
      std::move(connection), control::HookConnectionTransport::claudeCapabilities(), deps_.main);
  interruptObserver_->observe(event);
  emit(event);
  deliverInteraction(deps_.main, shared_from_this(),
                     {id_, control::InteractionRequest::fromAgentEvent(event), std::move(transport)});
}

void ClaudeCodeSource::routeMonitorEvent(const AgentEvent& event) {
  const auto type = hookEventTypeFromRawValue(event.hookEventName());
  if (type && event.sessionId()) {
    const auto found = hookLifecycleKeys_.find(lifecycleKey(*type, *event.sessionId()));
    if (found != hookLifecycleKeys_.end() && deps_.clock.now() - found->second < kHookDedupTTL) return;
  }
  emit(event);
}

void ClaudeCodeSource::setOnTranscriptReadable(ClaudeSessionMonitor::TranscriptReadable handler) {
  sequence_.check();
  onTranscriptReadable_ = std::move(handler);
  for (const auto& monitor : claudeMonitors_) monitor->onTranscriptReadable = onTranscriptReadable_;
}

void ClaudeCodeSource::start() {
  sequence_.check();
  interruptObserver_->onInterrupt = [weak = weak_from_this()](const AgentEvent& event) {
    if (auto self = weak.lock()) self->routeMonitorEvent(event);
  };
  interruptObserver_->start(1.0);
  monitorsStarted_ = true;
  rebuildMonitors();
  if (accountsObserver_) return;
  accountsObserver_ = deps_.notifications.addObserver(
      ClaudeAccountRegistry::accountsChanged, deps_.main, [main = &deps_.main, weak = weak_from_this()](const auto&) {
        main->post([weak] {
          if (auto self = weak.lock()) self->rebuildMonitors();
        });
      });
}

void ClaudeCodeSource::stop() {
  sequence_.check();
  interruptObserver_->stop();
  monitorsStarted_ = false;
  for (const auto& monitor : claudeMonitors_) monitor->stop();
  if (accountsObserver_) deps_.notifications.removeObserver(*accountsObserver_);
  accountsObserver_.reset();
}

void ClaudeCodeSource::startMonitor(ClaudeSessionMonitor& monitor) const {
  if (monitor.isRunning()) return;
  ++monitor.deliveryGeneration;
  switch (monitor.mode()) {
    case SessionMonitoringMode::legacy:
      monitor.startLegacy();
      break;
    case SessionMonitoringMode::events:
      monitor.startEvents(false);
      break;
    case SessionMonitoringMode::shadow:
      monitor.startLegacy();
      monitor.startEvents(true);
      break;
  }
}

std::shared_ptr<ClaudeSessionMonitor> ClaudeCodeSource::makeMonitor(const std::string& root) {
  auto monitor = deps_.monitorFactory({.rootURL = root, .mode = monitoringMode_});
  monitor->onEventReceived = [main = &deps_.main, weak = weak_from_this()](const AgentEvent& event) {
    main->post([weak, event] {
      if (auto self = weak.lock()) self->routeMonitorEvent(event);
    });
  };
  monitor->onTranscriptReadable = onTranscriptReadable_;
  return monitor;
}

void ClaudeCodeSource::rebuildMonitors() {
  std::vector<std::string> roots;
  for (const auto& account : deps_.accounts.accounts()) roots.push_back(projectsRoot(account.configDir));

  if (roots == monitorRoots_ && !claudeMonitors_.empty()) {
    if (monitorsStarted_)
      for (const auto& monitor : claudeMonitors_) startMonitor(*monitor);
    return;
  }
  std::map<std::string, std::shared_ptr<ClaudeSessionMonitor>> current;
  for (std::size_t i = 0; i < monitorRoots_.size(); ++i) current.emplace(monitorRoots_[i], claudeMonitors_[i]);
  for (const auto& [root, monitor] : current)
    if (std::ranges::find(roots, root) == roots.end()) monitor->stop();

  std::vector<std::shared_ptr<ClaudeSessionMonitor>> monitors;
  for (const auto& root : roots) {
    // Two accounts on one folder share its monitor.
    const auto existing = current.find(root);
    auto monitor = existing != current.end() ? existing->second : makeMonitor(root);
    current.emplace(root, monitor);
    if (monitorsStarted_) startMonitor(*monitor);
    monitors.push_back(std::move(monitor));
  }
  monitorRoots_ = std::move(roots);
  claudeMonitors_ = std::move(monitors);
}

}  // namespace tovix::agents
