#include "apps/runtime/app_runtime_subscriptions.h"

#include <cmath>
#include <limits>
#include <set>


namespace tovix::apps {
namespace {

using Kind = TovixAppSubscription::Kind;
using diagnostics::TovixTimelineLevel;

platform::Task<void> deliverInteraction(std::shared_ptr<AppRuntimeCallbacks> callbacks,
                                        std::weak_ptr<TovixSystemApp> weakApp, AppRuntimeContext context,
                                        std::string connectorId, control::ConnectorInteraction interaction) {
  const auto app = weakApp.lock();
  if (!app) co_return;
  co_await callbacks->performAsync(
      {app->id(), "connector_interaction", connectorId, TovixTimelineLevel::diagnostic},
      app->onConnectorInteraction(std::move(interaction), connectorId, std::move(context)));
}

// Seconds between ticks; none for a declaration that never ticks.
std::optional<double> timerInterval(const TovixAppTimerDeclaration& declaration) {
  if (!declaration.everyMinutes || !(*declaration.everyMinutes > 0)) return std::nullopt;
  const double seconds = *declaration.everyMinutes * 60;
  // Beyond what a 64-bit nanosecond count holds, the timer is dropped.
  if (!std::isfinite(seconds) || seconds * 1e9 >= static_cast<double>(std::numeric_limits<std::uint64_t>::max())) {
    return std::nullopt;
  }
  return seconds;
}

}  // namespace

AppRuntimeSubscriptions::AppRuntimeSubscriptions(std::shared_ptr<AppRuntimeCallbacks> callbacks,
                                                 std::shared_ptr<agents::ConnectorRegistry> registry,
                                                 platform::Executor& main)
    : callbacks_(std::move(callbacks)), registry_(std::move(registry)), main_(main) {}

AppRuntimeSubscriptions::~AppRuntimeSubscriptions() {
  for (const auto& [appId, timers] : managedTimerTasks_) {
    for (const auto& timer : timers) {
      timer->cancelled = true;
      timer->pending.cancel();
    }
  }
}

void AppRuntimeSubscriptions::install(const std::shared_ptr<TovixSystemApp>& app, const AppRuntimeContext& context,
                                      mascot::EventBus& bus) {
  sequence_.check();
  const auto appId = app->id();
  const std::weak_ptr<TovixSystemApp> weakApp = app;
  const auto callbacks = callbacks_;
  for (const auto& subscription : app->manifest().subscriptions) {
    const auto& target = subscription.target;
    switch (subscription.kind) {
      case Kind::input: {
        const auto id = platform::Uuid::random();
        bus.addHandler({id, mascot::MascotInputStage::raw, target,
                        [callbacks, weakApp, context, appId](const mascot::MascotInput& input) {
                          const auto app = weakApp.lock();
                          if (!app || !input.value) return;
                          callbacks->performAndDrop({appId, "input", input.name, TovixTimelineLevel::diagnostic},
                                  [&] { app->onInput(input.name, *input.value, context); });
                        }});
        managedInputSubs_[appId].push_back(id);
        break;
      }
      case Kind::connectorEvent:
        if (!registry_) break;
        managedConnectorSubs_[appId].push_back(registry_->subscribe(
            target,
            [callbacks, weakApp, context, appId, target](const agents::AgentEvent& event) {
              const auto app = weakApp.lock();
              if (!app) return;
              callbacks->performAndDrop({appId, "connector_event", target, TovixTimelineLevel::diagnostic},
                      [&] { app->onConnectorEvent(event, target, context); });
            },
            nullptr));
        break;
      case Kind::connectorInteraction:
        if (!registry_) break;
        managedConnectorSubs_[appId].push_back(registry_->subscribe(
            target, nullptr, [callbacks, weakApp, context, target](control::ConnectorInteraction interaction) {
              return deliverInteraction(callbacks, weakApp, context, target, std::move(interaction));
            }));
        break;
    }
  }
}

void AppRuntimeSubscriptions::detach(const std::string& appId, mascot::EventBus* bus) {
  sequence_.check();
  if (const auto inputs = managedInputSubs_.extract(appId); inputs && bus) {
    for (const auto& id : inputs.mapped()) bus->removeHandlers(id);
  }
  if (const auto connectors = managedConnectorSubs_.extract(appId); connectors && registry_) {
    for (const auto& subscription : connectors.mapped()) registry_->unsubscribe(subscription);
  }
  if (const auto timers = managedTimerTasks_.extract(appId)) {
    for (const auto& timer : timers.mapped()) {
      timer->cancelled = true;
      timer->pending.cancel();
    }
  }
}

void AppRuntimeSubscriptions::acquireLeases(const TovixSystemApp& app) {
  sequence_.check();
  if (!registry_) return;
  std::set<std::string> connectorIds;
  for (const auto& subscription : app.manifest().subscriptions) {
    if (subscription.kind != Kind::input) connectorIds.insert(subscription.target);
  }
  std::vector<agents::ConnectorLease> leases;
  for (const auto& connectorId : connectorIds) {
    if (auto lease = registry_->acquire(connectorId, app.id())) leases.push_back(std::move(*lease));
  }
  managedConnectorLeases_[app.id()] = std::move(leases);
}

void AppRuntimeSubscriptions::releaseLeases(const std::string& appId) {
  sequence_.check();
  if (!registry_) return;
  const auto leases = managedConnectorLeases_.extract(appId);
  if (!leases) return;
  for (const auto& lease : leases.mapped()) registry_->release(lease);
}

std::size_t AppRuntimeSubscriptions::leaseCount(const std::string& appId) const {
  sequence_.check();
  const auto found = managedConnectorLeases_.find(appId);
  return found == managedConnectorLeases_.end() ? 0 : found->second.size();
}

void AppRuntimeSubscriptions::scheduleTimers(const std::shared_ptr<TovixSystemApp>& app) {
  sequence_.check();
  const auto& timers = app->manifest().timers;
  if (timers.empty()) return;
  std::vector<std::shared_ptr<Timer>> started;
  for (const auto& [name, declaration] : timers) {
    const auto interval = timerInterval(declaration);
    if (!interval) continue;
    auto timer = std::make_shared<Timer>();
    tickAfter(timer, app, app->id(), *interval, name);
    started.push_back(std::move(timer));
  }
  managedTimerTasks_[app->id()] = std::move(started);
}

void AppRuntimeSubscriptions::tickAfter(std::shared_ptr<Timer> timer, std::weak_ptr<TovixSystemApp> app,
                                        std::string appId, double interval, std::string name) {
  timer->pending = main_.postAfter(interval, [this, timer, app, appId, interval, name] {
    if (timer->cancelled) return;
    const auto strong = app.lock();
    if (!strong) return;
    callbacks_->performAndDrop({appId, "timer", name, TovixTimelineLevel::detail}, [&] { strong->onTimer(name); });
    if (!timer->cancelled) tickAfter(timer, app, appId, interval, name);
  });
}

void AppRuntimeSubscriptions::installRawInputSnapshot(mascot::EventBus& bus) {
  sequence_.check();
  if (rawInputSnapshotSubscription_) return;
  for (const auto& [name, value] : bus.inputs().namedInputs()) (*rawInputSnapshot_)[name] = value;
  const auto id = platform::Uuid::random();
  bus.addHandler({id, mascot::MascotInputStage::raw, std::nullopt,
                  [weak = std::weak_ptr(rawInputSnapshot_)](const mascot::MascotInput& input) {
                    const auto snapshot = weak.lock();
                    if (snapshot && input.value) (*snapshot)[input.name] = *input.value;
                  }});
  rawInputSnapshotSubscription_ = id;
}

void AppRuntimeSubscriptions::removeRawInputSnapshot(mascot::EventBus* bus) {
  sequence_.check();
  if (rawInputSnapshotSubscription_ && bus) bus->removeHandlers(*rawInputSnapshotSubscription_);
  rawInputSnapshot_->clear();
  rawInputSnapshotSubscription_.reset();
}

std::optional<mascot::ConditionValue> AppRuntimeSubscriptions::rawInputValue(const std::string& name) const {
  sequence_.check();
  const auto found = rawInputSnapshot_->find(name);
  if (found == rawInputSnapshot_->end()) return std::nullopt;
  return found->second;
}

}  // namespace tovix::apps
