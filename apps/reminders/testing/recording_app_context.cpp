#include "apps/reminders/testing/recording_app_context.h"

#include "mascot/behavior/mascot_behavior_scope.h"

namespace tovix::apps::testing {

AppRuntimeContext RecordingAppContext::context() {
  AppRuntimeContext context;
  auto& mascot = context.mascot;
  mascot.supportsInput = [this](const std::string& name) { return supported.contains(name); };
  mascot.actionRequest = [this](const MascotActionRequest& r) -> std::optional<std::string> {
    record({mascot::inputName(mascot::MascotInputTarget::action(r.name)), r.priority, r.mode, r.routingPolicy,
            r.lifetime, r.ttlSeconds, r.dedupeKey.value_or("")});
    return "request";
  };
  mascot.behaviorWithPayloadAndRoutingPolicy = [this](const MascotBehaviorRequest& r) -> std::optional<std::string> {
    record({mascot::inputName(mascot::MascotInputTarget::behavior(r.family)), r.priority, r.mode, r.routingPolicy,
            r.lifetime, r.ttlSeconds, r.dedupeKey.value_or("")});
    return "request";
  };
  mascot.clearBehaviorByKey = [this](const std::string& key, const MascotBehaviorScope& scope) {
    const std::string scoped = mascot::MascotBehaviorScope{scope.sessionId()}.scopedKey(key);
    held.erase(scoped);
    clearedKeys.push_back(scoped);
  };
  mascot.transactMascotInputs = [this](const std::function<void(mascot::MascotInputTransaction&)>& edit) {
    mascot::MascotInputTransaction transaction(appId_, 0);
    edit(transaction);
    for (const auto& clear : transaction.clearSourceDedupeKeys) {
      if (clear.source != appId_) continue;
      held.erase(clear.dedupeKey);
      clearedKeys.push_back(clear.dedupeKey);
    }
    for (const auto& input : transaction.requestedInputs) {
      record({input.name(), input.priority, input.mode, input.routingPolicy, input.inputLifetime, input.expiresAt,
              input.dedupeKey.value_or("")});
    }
  };
  auto& surfaces = context.surfaces;
  surfaces.performShow = [this](const std::string& id, const TovixAppSurfaceContext::Props& props,
                                std::optional<double> ttl, const std::optional<std::string>& dedupeKey) {
    shows.push_back({id, props, ttl, dedupeKey});
    visibleSurface = id;
    return std::optional<std::string>(id);
  };
  surfaces.performSpawn = [this](const std::string& id, const TovixAppSurfaceContext::Props& props,
                                 std::optional<double> ttl, const std::optional<std::string>& dedupeKey) {
    spawns.push_back({id, props, ttl, dedupeKey});
    return std::optional<std::string>(id);
  };
  surfaces.performHide = [this](const std::string& id) -> std::optional<std::string> {
    hides.push_back(id);
    if (visibleSurface != id) return std::nullopt;
    visibleSurface.reset();
    return id;
  };
  surfaces.performClear = [this] {
    ++clears;
    visibleSurface.reset();
  };
  context.settings.number = [this](const std::string& name) {
    const auto it = settings.find(name);
    return it == settings.end() ? 0.0 : it->second;
  };
  return context;
}

void RecordingAppContext::record(MascotRequestRecord request) {
  requests.push_back(request);
  held[request.key] = std::move(request);
}

}  // namespace tovix::apps::testing
