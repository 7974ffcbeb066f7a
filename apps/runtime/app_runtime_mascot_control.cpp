#include "apps/runtime/app_runtime_mascot_control.h"

#include "apps/surface_layout/tovix_surface_projection_scope.h"
#include "mascot/behavior/mascot_behavior_scope.h"
#include "platform/number_description.h"
#include "platform/uuid.h"

namespace tovix::apps {
namespace {

std::string flag(bool value) { return value ? "true" : "false"; }

std::string scopedKey(const std::string& key, const MascotBehaviorScope& scope) {
  return mascot::MascotBehaviorScope{scope.sessionId()}.scopedKey(key);
}

// An error speech snaps to its behaviour; any other settles into it.
mascot::MascotRoutingPolicy speechRouting(mascot::MascotBehaviorFamily family) {
  if (family == mascot::MascotBehaviorFamily::error) {
    return {mascot::MascotRoutingDelivery::reflex, mascot::MascotGraphEntryMode::startTargetLoop};
  }
  return {mascot::MascotRoutingDelivery::settled, mascot::MascotGraphEntryMode::followPath};
}

}  // namespace

std::shared_ptr<AppRuntimeMascotControl> AppRuntimeMascotControl::make(Callbacks callbacks,
                                                                       mascot::MascotSpeechSurface& speechSurface,
                                                                       const platform::Clock& clock,
                                                                       platform::Executor& main,
                                                                       diagnostics::AnalyticsService* analytics) {
  return std::shared_ptr<AppRuntimeMascotControl>(
      new AppRuntimeMascotControl(std::move(callbacks), speechSurface, clock, main, analytics));
}

AppRuntimeMascotControl::AppRuntimeMascotControl(Callbacks callbacks, mascot::MascotSpeechSurface& speechSurface,
                                                 const platform::Clock& clock, platform::Executor& main,
                                                 diagnostics::AnalyticsService* analytics)
    : publish_(std::move(callbacks.publish)),
      clock_(clock),
      placementChannel_(std::move(callbacks.placeMascot)),
      speechSurface_(speechSurface),
      supportsInput_(callbacks.supportsInput),
      inputChannel_(publish_, callbacks.supportsInput, std::move(callbacks.onUnsupportedPerformance), clock, analytics),
      performanceComposer_(inputChannel_, std::move(callbacks.personalityProvider), std::move(callbacks.currentMascot),
                           callbacks.supportsInput, clock, main),
      inputArbiter_(performanceComposer_, std::move(callbacks.attention),
                    callbacks.expiryScheduler ? std::move(callbacks.expiryScheduler)
                                              : mascot::MascotInputArbiter::defaultExpiryScheduler(main),
                    clock, analytics) {
  if (callbacks.isReactionPending) inputArbiter_.setReactionPending(std::move(callbacks.isReactionPending));
}

MascotContext AppRuntimeMascotControl::context(const std::string& appId,
                                               mascot::MascotPerformanceComposer::MascotLookup currentMascot) {
  sequence_.check();
  const std::weak_ptr<AppRuntimeMascotControl> weak = weak_from_this();
  // Runs `body` on the live control; `fallback` once it is gone.
  const auto on = [weak](auto fallback, auto body) {
    return [weak, fallback, body](auto&&... args) {
      if (const auto self = weak.lock()) return body(*self, std::forward<decltype(args)>(args)...);
      return fallback;
    };
  };
  using Id = std::optional<std::string>;
  MascotContext context;
  context.current = std::move(currentMascot);
  context.place = on(Id(), [appId](AppRuntimeMascotControl& self, mascot::MascotPlacementPreference preference,
                                   bool animated) -> Id { return self.place(appId, preference, animated); });
  context.behaviorWithPayloadAndRoutingPolicy = on(Id(), [appId](AppRuntimeMascotControl& self,
                                                                 const MascotBehaviorRequest& r) -> Id {
    return self.request(appId, mascot::MascotInputTarget::behavior(r.family), r.mode, r.routingPolicy, r.priority,
                        r.payload, r.ttlSeconds, r.dedupeKey, r.lifetime);
  });
  context.actionRequest = on(Id(), [appId](AppRuntimeMascotControl& self, const MascotActionRequest& r) -> Id {
    return self.request(appId, mascot::MascotInputTarget::action(r.name), r.mode, r.routingPolicy, r.priority,
                        std::nullopt, r.ttlSeconds, r.dedupeKey, r.lifetime);
  });
  context.speech = on(std::string(), [appId](AppRuntimeMascotControl& self, const MascotSpeechContextRequest& r) {
    return self.speak(appId, r);
  });
  context.clear = [weak](const std::string& id) {
    if (const auto self = weak.lock()) self->inputArbiter_.clear(id, self->clock_.now());
  };
  context.clearSpeech = [weak](const std::string& id) {
    if (const auto self = weak.lock()) self->speechSurface_.clear(id);
  };
  context.transactMascotInputs = [weak, appId](const std::function<void(mascot::MascotInputTransaction&)>& edit) {
    if (const auto self = weak.lock()) self->transact(appId, edit);
  };
  context.clearBehaviorByKey = [weak, appId](const std::string& key, const MascotBehaviorScope& scope) {
    if (const auto self = weak.lock()) self->inputArbiter_.clear(appId, scopedKey(key, scope), self->clock_.now());
  };
  context.clearSpeechByKey = [weak, appId](const std::string& key, const MascotBehaviorScope& scope) {
    if (const auto self = weak.lock()) self->speechSurface_.clear(appId, scopedKey(key, scope));
  };
  context.supportsInput = on(false, [](AppRuntimeMascotControl& self, const std::string& name) {
    return self.supportsInput_(name);
  });
  return context;
}

void AppRuntimeMascotControl::republishResolvedInputs() {
  sequence_.check();
  inputArbiter_.republish(clock_.now());
  performanceComposer_.refresh();
}

std::string AppRuntimeMascotControl::request(const std::string& appId, mascot::MascotInputTarget target,
                                             mascot::MascotInputMode mode, mascot::MascotRoutingPolicy routingPolicy,
                                             double priority, std::optional<mascot::MascotBehaviorPayload> payload,
                                             std::optional<double> ttlSeconds, std::optional<std::string> dedupeKey,
                                             mascot::MascotInputLifetime lifetime) {
  mascot::MascotRequestedInput request{
      .id = platform::Uuid::random().text(), .source = appId, .appId = appId, .target = std::move(target)};
  request.mode = mode;
  request.routingPolicy = routingPolicy;
  request.priority = priority;
  request.payload = payload ? payload->withMotionClampedToRequestRange() : std::nullopt;
  if (ttlSeconds) request.expiresAt = clock_.now() + *ttlSeconds;
  request.dedupeKey = std::move(dedupeKey);
  request.inputLifetime = lifetime;
  submit(request);
  return request.id;
}

void AppRuntimeMascotControl::submit(const mascot::MascotRequestedInput& request) {
  sequence_.check();
  announce(request.source, request.name(), request.inputMetadata());
  inputArbiter_.submit(request, clock_.now());
}

std::string AppRuntimeMascotControl::place(const std::string& appId, mascot::MascotPlacementPreference preference,
                                           bool animated) {
  sequence_.check();
  const auto id = platform::Uuid::random().text();
  announce(appId, "mascot.placement",
           {{"id", id}, {"preference", std::string(mascot::rawValue(preference))}, {"animated", flag(animated)}});
  placementChannel_.place(preference, animated);
  return id;
}

std::string AppRuntimeMascotControl::speak(const std::string& appId, const MascotSpeechContextRequest& speech) {
  sequence_.check();
  const auto now = clock_.now();
  mascot::MascotSpeechRequest request;
  request.lifecycleIdentity = TovixSurfaceProjectionScope::lifecycleIdentity();
  request.id = platform::Uuid::random().text();
  request.source = appId;
  request.text = speech.text;
  request.priority = speech.priority;
  request.mode = speech.mode;
  if (speech.ttlSeconds) request.expiresAt = now + *speech.ttlSeconds;
  request.typing = speech.typing;
  request.linkedBehavior = speech.linkedBehavior;
  request.dedupeKey = speech.dedupeKey;
  announce(appId, "mascot.speech",
           {{"id", request.id},
            {"priority", platform::doubleDescription(speech.priority)},
            {"mode", std::string(mascot::rawValue(speech.mode))},
            {"typing", flag(speech.typing)},
            {"linkedBehavior", speech.linkedBehavior ? std::string(mascot::rawValue(*speech.linkedBehavior)) : ""}});
  if (speech.linkedBehavior) {
    mascot::MascotRequestedInput linked{.id = request.id + "-speech-behavior",
                                        .source = appId,
                                        .appId = appId,
                                        .target = mascot::MascotInputTarget::behavior(*speech.linkedBehavior)};
    linked.mode = mascot::MascotInputMode::interrupt;
    linked.routingPolicy = speechRouting(*speech.linkedBehavior);
    linked.priority = speech.priority;
    linked.expiresAt = request.expiresAt;
    linked.dedupeKey = "speech:" + request.id;
    linked.inputLifetime = mascot::MascotInputLifetime::held;
    submit(linked);
  }
  return speechSurface_.submit(std::move(request));
}

void AppRuntimeMascotControl::transact(const std::string& appId,
                                       const std::function<void(mascot::MascotInputTransaction&)>& edit) {
  sequence_.check();
  mascot::MascotInputTransaction transaction(appId, clock_.now());
  edit(transaction);
  for (const auto& request : transaction.requestedInputs) announce(appId, request.name(), request.inputMetadata());
  inputArbiter_.apply(transaction, clock_.now());
}

void AppRuntimeMascotControl::announce(const std::string& appId, std::string name,
                                       mascot::MascotInputMetadata metadata) {
  mascot::MascotInput input;
  input.timestamp = clock_.now();
  input.stage = mascot::MascotInputStage::requested;
  input.name = std::move(name);
  input.source = appId;
  input.appId = appId;
  input.metadata = std::move(metadata);
  publish_(input);
}

}  // namespace tovix::apps
