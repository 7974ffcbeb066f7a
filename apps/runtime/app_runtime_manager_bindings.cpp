// The manager's binding to the event bus: the start context it shares with
// every app it starts, and the release of both.
#include <algorithm>

#include "apps/runtime/app_runtime_manager.h"
#include "apps/surface_layout/tovix_surface_projection_scope.h"
#include "control/arbitration/control_arbiter.h"

namespace tovix::apps {
namespace {

constexpr const char* kBuiltInMascotListingId = "444f32f6-0a1a-47d4-bd56-34573eaf6514";

// What the control layer's resolved attention lets through to the mascot.
mascot::MascotAttentionGate attentionGate(const control::AppControlStateChannel& channel) {
  std::vector<control::AppControlState> states;
  for (const auto& [appId, state] : channel.statesByAppId()) states.push_back(state);
  const auto resolved = control::ControlArbiter::resolveAttention(states);
  return {resolved.ownerAppId, resolved.mode == control::AppAttentionMode::background};
}

platform::Task<void> requestInteraction(std::weak_ptr<mascot::EventBus> bus,
                                        std::function<void(const control::InteractionSubmission&)> onInteraction,
                                        std::shared_ptr<control::ControlInteractionCoordinator> coordinator,
                                        control::InteractionSubmission submission) {
  if (const auto live = bus.lock()) live->interactionSubmitted(submission);
  if (onInteraction) onInteraction(submission);
  if (coordinator) co_await coordinator->interact(submission.request, submission.transport, submission.responseHandler);
}

}  // namespace

AppRuntimeStartContext AppRuntimeManager::prepareStartContext(const std::shared_ptr<mascot::EventBus>& bus) {
  sequence_.check();
  if (const auto bound = lastBus_.lock(); bound && bound != bus) throw AppRuntimeManagerError();
  lastBus_ = bus;
  portsActive_ = true;
  subscriptions_.installRawInputSnapshot(*bus);
  if (!mascotControl_) mascotControl_ = makeMascotControl(bus);
  return makeStartContext(bus);
}

std::shared_ptr<AppRuntimeMascotControl> AppRuntimeManager::makeMascotControl(
    const std::shared_ptr<mascot::EventBus>& bus) {
  const auto entry = lifetime_.entry();
  AppRuntimeMascotControl::Callbacks callbacks;
  // Weakly, so the bus may go and the manager be bound to another.
  callbacks.publish = [weakBus = std::weak_ptr(bus)](const mascot::MascotInput& input) {
    if (const auto live = weakBus.lock()) live->publish(input);
  };
  callbacks.placeMascot = args_.onPlaceMascot ? args_.onPlaceMascot : [](auto, bool) {};
  callbacks.supportsInput = [this, entry](const std::string& name) { return entry.enter() && supportsInput(name); };
  callbacks.personalityProvider = [this, entry]() -> std::shared_ptr<mascot::MascotPersonalityProviding> {
    if (!entry.enter() || (args_.isMascotPaused && args_.isMascotPaused())) return nullptr;
    return activeMascotPersonalityProvider();
  };
  callbacks.currentMascot = [this, entry]() -> std::optional<mascot::MascotRuntimeSnapshot> {
    return entry.enter() ? committedMascotSnapshot_ : std::nullopt;
  };
  const auto& states = args_.controlPorts.appControlStateChannel;
  callbacks.attention = [this, entry, &states] {
    if (entry.enter()) return attention();
    return attentionGate(states);
  };
  callbacks.onUnsupportedPerformance = [this, entry](const mascot::MascotRequestedInput& input) {
    if (entry.enter()) args_.onUnsupportedMascotPerformance(input, committedMascotSnapshot_);
  };
  callbacks.isReactionPending = [this, entry](const std::string& name) {
    return entry.enter() && args_.isMascotReactionPending && args_.isMascotReactionPending(name);
  };
  return AppRuntimeMascotControl::make(std::move(callbacks), args_.controlPorts.mascotSpeechSurface, args_.clock,
                                       args_.main, args_.analytics);
}

AppRuntimeStartContext AppRuntimeManager::makeStartContext(const std::shared_ptr<mascot::EventBus>& bus) {
  const auto& ports = args_.controlPorts;
  const std::weak_ptr<mascot::EventBus> weakBus = bus;
  const auto registry = args_.connectorRegistry;
  return {
      .bus = bus,
      .controlPorts = ports,
      .mascotControl = mascotControl_,
      .notificationControl =
          std::make_shared<AppRuntimeNotificationControl>(ports.notificationSurface.notificationChannel),
      // The ports outlive the runtime: the display control need not own the surface.
      .displayControl = std::make_shared<AppRuntimeDisplayControl>(
          std::shared_ptr<control::ControlAppDisplaySurface>(std::shared_ptr<void>(), &ports.appDisplaySurface),
          [] { return TovixSurfaceProjectionScope::lifecycleIdentity(); }),
      .appControlStateControl =
          std::make_shared<AppRuntimeControlStateControl>(ports.appControlStateChannel, args_.clock),
      .inputs =
          {
              .subscribe =
                  [bus](const std::optional<std::string>& name, InputsContext::Handler handler) {
                    const auto id = platform::Uuid::random();
                    bus->addHandler({id, mascot::MascotInputStage::raw, name,
                                     [handler = std::move(handler)](const mascot::MascotInput& input) {
                                       if (input.value) handler(input.name, *input.value);
                                     }});
                    return MascotInputSubscription{id, mascot::MascotInputStage::raw, name};
                  },
              .currentValue = [this, entry = lifetime_.entry(),
                               weakBus](const std::string& name) -> std::optional<mascot::ConditionValue> {
                if (entry.enter()) {
                  if (auto value = subscriptions_.rawInputValue(name)) return value;
                }
                if (const auto live = weakBus.lock()) {
                  const auto inputs = live->inputs().namedInputs();
                  if (const auto found = inputs.find(name); found != inputs.end()) return found->second;
                }
                return std::nullopt;
              },
              .unsubscribe =
                  [bus](const MascotInputSubscription& subscription) { bus->removeHandlers(subscription.id); },
          },
      .interactions = {.request =
                           [weakBus, onInteraction = args_.onInteraction,
                            coordinator = args_.interactionCoordinator](control::InteractionSubmission submission) {
                             return requestInteraction(weakBus, onInteraction, coordinator, std::move(submission));
                           }},
      .connectors = {
          .use = [registry](const std::string& id) { return registry ? registry->connector(id) : nullptr; },
          .subscribe =
              [registry](const std::string& id, agents::ConnectorRegistry::EventHandler onEvent,
                         agents::ConnectorRegistry::InteractionHandler onInteraction) {
                if (!registry) return agents::ConnectorSubscription{id, platform::Uuid::random()};
                return registry->subscribe(id, std::move(onEvent), std::move(onInteraction));
              },
          .unsubscribe =
              [registry](const agents::ConnectorSubscription& subscription) {
                if (registry) registry->unsubscribe(subscription);
              },
      },
      .agentControl = std::make_shared<AppRuntimeAgentControl>(AppRuntimeAgentControl{
          .recordSession = args_.recordSession,
          .currentSessionActivity = args_.currentSessionActivity,
          .observeSessionActivity = args_.observeSessionActivity,
          .stopObservingSessionActivity = args_.stopObservingSessionActivity,
          .tokenLedger = args_.tokenLedger,
          .interactionRegistry = ports.interactionRegistry,
          .notificationSurface = ports.notificationSurface,
          .clock = args_.clock,
          .accounts = args_.claudeAccounts,
      }),
  };
}

void AppRuntimeManager::clearRuntimeBindings(mascot::EventBus* bus) {
  subscriptions_.removeRawInputSnapshot(bus);
  lastBus_.reset();
  portsActive_ = false;
  committedMascotSnapshot_.reset();
  if (mascotControl_) {
    mascotControl_->performanceComposer().reset();
    mascotControl_->inputArbiter().reset(args_.clock.now());
    mascotControl_->speechSurface().reset();
  }
  mascotControl_.reset();
}

mascot::MascotAttentionGate AppRuntimeManager::attention() const {
  // While the mascot is paused the core app holds exclusive attention.
  if (args_.isMascotPaused && args_.isMascotPaused()) return {"tovix-core", false};
  return attentionGate(args_.controlPorts.appControlStateChannel);
}

bool AppRuntimeManager::supportsInput(const std::string& name) const {
  if (committedMascotSnapshot_) {
    const auto& names = committedMascotSnapshot_->inputNames;
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  return args_.onMascotSupportsInput && args_.onMascotSupportsInput(name);
}

std::shared_ptr<mascot::MascotPersonalityProviding> AppRuntimeManager::activeMascotPersonalityProvider() const {
  if (!committedMascotSnapshot_) return nullptr;
  if (committedMascotSnapshot_->listingId != kBuiltInMascotListingId && committedMascotSnapshot_->slug != "pim") {
    return nullptr;
  }
  for (const auto& app : runningApps_) {
    if (auto provider = std::dynamic_pointer_cast<mascot::MascotPersonalityProviding>(app)) return provider;
  }
  return nullptr;
}

}  // namespace tovix::apps
