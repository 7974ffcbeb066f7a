#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/connectors/connector_registry.h"
#include "apps/model/tovix_system_app.h"
#include "apps/runtime/app_runtime_callbacks.h"
#include "mascot/behavior/pipeline/event_bus.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// What a running app's manifest asks the runtime to keep for it: its input
// and connector subscriptions, its leases on the connectors it listens to,
// and its timers; plus the runtime's snapshot of the last value of every raw
// mascot input. Everything the app receives goes through the callback
// records. Handlers and timers hold their app weakly and do nothing once it
// is gone. Without a connector registry, connector subscriptions and leases
// are skipped. Main thread only.
class AppRuntimeSubscriptions {
 public:
  // `registry` may be null; `main` runs the timers.
  AppRuntimeSubscriptions(std::shared_ptr<AppRuntimeCallbacks> callbacks,
                          std::shared_ptr<agents::ConnectorRegistry> registry, platform::Executor& main);
  ~AppRuntimeSubscriptions();
  AppRuntimeSubscriptions(const AppRuntimeSubscriptions&) = delete;
  AppRuntimeSubscriptions& operator=(const AppRuntimeSubscriptions&) = delete;

  // The manifest's subscriptions, in manifest order, each delivering with
  // the app's guarded `context`.
  void install(const std::shared_ptr<TovixSystemApp>& app, const AppRuntimeContext& context, mascot::EventBus& bus);
  // Removes the app's subscriptions (its input handlers only when `bus` is
  // given) and cancels its timers.
  void detach(const std::string& appId, mascot::EventBus* bus);
  // One lease per connector the manifest listens to, in ascending id order.
  void acquireLeases(const TovixSystemApp& app);
  void releaseLeases(const std::string& appId);
  // One repeating tick per timer with a positive interval; the first comes one
  // interval after the call, each next one interval after the previous tick
  // returned.
  void scheduleTimers(const std::shared_ptr<TovixSystemApp>& app);

  // Once per binding: takes the bus's derived inputs and then follows every
  // raw input that carries a value.
  void installRawInputSnapshot(mascot::EventBus& bus);
  // Forgets the snapshot; removes its handler when `bus` is given.
  void removeRawInputSnapshot(mascot::EventBus* bus);
  std::optional<mascot::ConditionValue> rawInputValue(const std::string& name) const;

  std::size_t leaseCount(const std::string& appId) const;

 private:
  struct Timer {
    bool cancelled = false;
    platform::TimerHandle pending;
  };

  void tickAfter(std::shared_ptr<Timer> timer, std::weak_ptr<TovixSystemApp> app, std::string appId, double interval,
                 std::string name);

  std::shared_ptr<AppRuntimeCallbacks> callbacks_;
  std::shared_ptr<agents::ConnectorRegistry> registry_;
  platform::Executor& main_;
  std::map<std::string, std::vector<platform::Uuid>> managedInputSubs_;
  std::map<std::string, std::vector<agents::ConnectorSubscription>> managedConnectorSubs_;
  std::map<std::string, std::vector<agents::ConnectorLease>> managedConnectorLeases_;
  std::map<std::string, std::vector<std::shared_ptr<Timer>>> managedTimerTasks_;
  std::shared_ptr<std::map<std::string, mascot::ConditionValue>> rawInputSnapshot_ =
      std::make_shared<std::map<std::string, mascot::ConditionValue>>();
  std::optional<platform::Uuid> rawInputSnapshotSubscription_;
  platform::SequenceChecker sequence_{"AppRuntimeSubscriptions"};
};

}  // namespace tovix::apps
