#include "apps/builtin/core_interactions_app.h"

#include <string_view>

#include "apps/builtin/companion_input_value.h"
#include "apps/builtin/companion_manifest.h"
#include "platform/log.h"

namespace tovix::apps {
namespace {

using mascot::MascotBehaviorFamily;
using mascot::MascotGraphEntryMode;
using mascot::MascotInputLifetime;
using mascot::MascotInputMode;
using mascot::MascotRoutingDelivery;
using mascot::MascotRoutingPolicy;

constexpr MascotRoutingPolicy kResponsivePath{MascotRoutingDelivery::responsive, MascotGraphEntryMode::followPath};
constexpr MascotRoutingPolicy kReflexLoop{MascotRoutingDelivery::reflex, MascotGraphEntryMode::startTargetLoop};
constexpr MascotRoutingPolicy kResponsiveEntry{MascotRoutingDelivery::responsive,
                                               MascotGraphEntryMode::startEntryTransition};

TovixAppManifest coreInteractionsManifest() {
  auto manifest = companionManifest(
      TovixCoreSystemApp::kId, "Tovix interactions", "How your mascot reacts when you touch or move it.",
      "TovixCoreRuntime", {"mascot.action", "mascot.behavior", "haptic.play"},
      {TovixCoreSystemApp::grabbingInputName, TovixCoreSystemApp::droppedInputName,
       TovixCoreSystemApp::pickedUpInputName, TovixCoreSystemApp::hoveringInputName,
       TovixCoreSystemApp::heldShakingInputName, TovixCoreSystemApp::motionSlappedInputName,
       TovixCoreSystemApp::motionTiltingInputName});
  using L = TovixAppRequestLifetime;
  manifest.reactions = {
      {"behavior::pointerHover", L::held, "When you move the pointer over your mascot",
       "A light acknowledgment that stays quieter than direct touch.", std::nullopt},
      {"behavior::heldContact", L::held, "While you grab and hold your mascot",
       "A comfortable held reaction that remains readable until release.", std::nullopt},
      {"behavior::heldShake", L::held, "While you shake the mascot you are holding",
       "A stronger wobble than the normal held reaction, with a clean recovery.", std::nullopt},
      {"behavior::falling", L::held, "When your Mac tilts and the mascot loses balance",
       "A sustained balance reaction that settles naturally when the Mac is level.", std::nullopt},
      {"action::boop", L::pulse, "When the mascot feels a sharp tap or jolt",
       "A brief startled beat that quickly returns to normal.", std::nullopt},
  };
  return manifest;
}

void logInteractionRoute(std::string_view event, std::string_view target, bool supported) {
  platform::outputLine("[tovix-core] interaction " + std::string(event) + " -> " + std::string(target) +
                       " supported=" + (supported ? "true" : "false"));
}

std::string behaviorInput(MascotBehaviorFamily family) { return "behavior::" + std::string(mascot::rawValue(family)); }

// Clears of the transaction's own earlier requests by key; a transaction
// without a source names no requests to clear.
void clearOwn(mascot::MascotInputTransaction& transaction, std::initializer_list<const char*> keys) {
  if (!transaction.source) return;
  for (const char* key : keys) {
    transaction.clearSourceDedupeKeys.push_back(
        {*transaction.source, mascot::MascotBehaviorScope::app().scopedKey(key)});
  }
}

void requestHeldContact(mascot::MascotInputTransaction& transaction, MascotRoutingPolicy routing) {
  transaction.behavior(MascotBehaviorFamily::heldContact, 64, MascotInputMode::exclusive, routing,
                       MascotInputLifetime::held, std::nullopt, std::nullopt, "grab",
                       mascot::MascotBehaviorScope::app());
}

}  // namespace

TovixCoreSystemApp::TovixCoreSystemApp(platform::Executor& main, Options options)
    : main_(main), options_(std::move(options)) {
  if (!options_.isContinuousGrabHapticsEnabled) options_.isContinuousGrabHapticsEnabled = [] { return false; };
  if (!options_.makeHapticRepeatTask) {
    options_.makeHapticRepeatTask = [this](double interval, const HapticsContext& haptics) {
      return main_.repeat(interval, [play = haptics.play] {
        if (play) play(control::HapticFeedbackStyle::confirm, "pickup-hold");
      });
    };
  }
}

TovixCoreSystemApp::~TovixCoreSystemApp() {
  cancelShakeEnd();
  cancelHapticRepeat();
}

control::AgentDisplayInfo TovixCoreSystemApp::displayInfo() const {
  return companionDisplayInfo("Tovix interactions", "hand.point.up.left.fill");
}

const TovixAppManifest& TovixCoreSystemApp::manifest() const {
  static const TovixAppManifest manifest = coreInteractionsManifest();
  return manifest;
}

void TovixCoreSystemApp::start(const AppRuntimeContext& context) {
  context_ = context;
  isStarted_ = true;
}

void TovixCoreSystemApp::stop() {
  isStarted_ = false;
  context_.reset();
  hasActiveGrabBehavior_ = false;
  isHeldShaking_ = false;
  cancelShakeEnd();
  activeHoverActionRequestId_.reset();
  activeFallingActionRequestId_.reset();
  cancelHapticRepeat();
}

void TovixCoreSystemApp::onInput(const std::string& name, const mascot::ConditionValue& value,
                                 const AppRuntimeContext& context) {
  const bool active = isActive(value);
  const std::string_view input = name;
  if (input == hoveringInputName) {
    active ? startLasting(hover(), context) : endLasting(hover(), context);
  } else if (input == motionSlappedInputName) {
    if (active) boopBurst("slap", context);
  } else if (input == motionTiltingInputName) {
    active ? startLasting(tilt(), context) : endLasting(tilt(), context);
  } else if (input == grabbingInputName) {
    if (active) {
      heldContact("grab", context);
    } else {
      release(context);
      cancelHapticRepeat();
    }
  } else if (input == droppedInputName) {
    if (active) release(context);
  } else if (input == pickedUpInputName) {
    if (active) heldContact("pickup", context);
  } else if (input == heldShakingInputName) {
    active ? heldShake(context) : heldShakeEnd(context);
  }
}

TovixCoreSystemApp::LastingGesture TovixCoreSystemApp::hover() {
  return {"hover", MascotBehaviorFamily::pointerHover, "noticeHover", 62, kResponsivePath, "hover",
          activeHoverActionRequestId_};
}

TovixCoreSystemApp::LastingGesture TovixCoreSystemApp::tilt() {
  return {"tilt", MascotBehaviorFamily::falling, "falling", 61, kReflexLoop, "tilt-falling",
          activeFallingActionRequestId_};
}

void TovixCoreSystemApp::startLasting(const LastingGesture& gesture, const AppRuntimeContext& context) {
  const auto& mascot = context.mascot;
  const auto behavior = behaviorInput(gesture.family);
  const auto fallback = "action::" + std::string(gesture.fallbackAction);
  if (mascot.supportsInput(behavior)) {
    logInteractionRoute(gesture.event, behavior, true);
    mascot.behaviorWithPayloadAndRoutingPolicy(
        {.family = gesture.family,
         .priority = gesture.priority,
         .mode = MascotInputMode::exclusive,
         .routingPolicy = gesture.routing,
         .lifetime = MascotInputLifetime::held,
         .dedupeKey = mascot::MascotBehaviorScope::app().scopedKey(gesture.key)});
    if (gesture.openFallbackId) {
      mascot.clear(*gesture.openFallbackId);
      gesture.openFallbackId.reset();
    }
  } else if (mascot.supportsInput(fallback)) {
    logInteractionRoute(gesture.event, fallback, true);
    if (!gesture.openFallbackId) {
      gesture.openFallbackId = mascot.actionRequest({.name = gesture.fallbackAction,
                                                     .priority = gesture.priority,
                                                     .routingPolicy = gesture.routing,
                                                     .lifetime = MascotInputLifetime::held,
                                                     .mode = MascotInputMode::background});
    }
  } else {
    logInteractionRoute(gesture.event, behavior, false);
  }
}

void TovixCoreSystemApp::endLasting(const LastingGesture& gesture, const AppRuntimeContext& context) {
  context.mascot.clearBehaviorByKey(gesture.key, MascotBehaviorScope::app());
  if (gesture.openFallbackId) {
    context.mascot.clear(*gesture.openFallbackId);
    gesture.openFallbackId.reset();
  }
}

void TovixCoreSystemApp::boopBurst(const std::string& event, const AppRuntimeContext& context) {
  const bool supported = context.mascot.supportsInput("action::boop");
  logInteractionRoute(event, "action::boop", supported);
  if (!supported) return;
  context.mascot.actionRequest({.name = "boop",
                                .priority = 86,
                                .routingPolicy = kReflexLoop,
                                .lifetime = MascotInputLifetime::pulse,
                                .mode = MascotInputMode::interrupt,
                                .ttlSeconds = options_.boopBurstDuration,
                                .dedupeKey = "boop"});
}

void TovixCoreSystemApp::heldContact(const std::string& event, const AppRuntimeContext& context) {
  if (hasActiveGrabBehavior_) return;
  hasActiveGrabBehavior_ = true;
  logInteractionRoute(event, "behavior::heldContact", context.mascot.supportsInput("behavior::heldContact"));
  context.mascot.transactMascotInputs([](mascot::MascotInputTransaction& transaction) {
    clearOwn(transaction, {"drop-release"});
    requestHeldContact(transaction, kReflexLoop);
  });
  context.haptics.play(control::HapticFeedbackStyle::confirm, "pickup-threshold");
  if (options_.isContinuousGrabHapticsEnabled() && hapticRepeatTask_.isCancelled()) {
    hapticRepeatTask_ = options_.makeHapticRepeatTask(options_.hapticRepeatInterval, context.haptics);
  }
}

void TovixCoreSystemApp::heldShake(const AppRuntimeContext& context) {
  if (!hasActiveGrabBehavior_) return;
  cancelShakeEnd();
  isHeldShaking_ = true;
  logInteractionRoute("heldShake", "behavior::heldShake", context.mascot.supportsInput("behavior::heldShake"));
  context.mascot.behaviorWithPayloadAndRoutingPolicy({.family = MascotBehaviorFamily::heldShake,
                                                      .priority = 74,
                                                      .mode = MascotInputMode::exclusive,
                                                      .routingPolicy = kReflexLoop,
                                                      .lifetime = MascotInputLifetime::held,
                                                      .dedupeKey = "app:grab-shake"});
}

void TovixCoreSystemApp::heldShakeEnd(const AppRuntimeContext& context) {
  isHeldShaking_ = false;
  if (!hasActiveGrabBehavior_) return;
  cancelShakeEnd();
  heldShakeEndTask_ = main_.postAfter(0.05, [this, entry = lifetime_.entry(), context] {
    if (!entry.enter()) return;
    heldShakeEndTask_ = {};
    if (hasActiveGrabBehavior_ && !isHeldShaking_) returnToHeldContact(context);
  });
}

void TovixCoreSystemApp::returnToHeldContact(const AppRuntimeContext& context) {
  logInteractionRoute("heldShakeEnd", "behavior::heldContact", context.mascot.supportsInput("behavior::heldContact"));
  context.mascot.transactMascotInputs([](mascot::MascotInputTransaction& transaction) {
    clearOwn(transaction, {"grab-shake"});
    requestHeldContact(transaction, kResponsiveEntry);
  });
}

void TovixCoreSystemApp::release(const AppRuntimeContext& context) {
  if (!hasActiveGrabBehavior_) return;
  hasActiveGrabBehavior_ = false;
  isHeldShaking_ = false;
  cancelShakeEnd();
  context.mascot.transactMascotInputs([](mascot::MascotInputTransaction& transaction) {
    clearOwn(transaction, {"grab-shake", "grab"});
    transaction.behavior(MascotBehaviorFamily::rest, 70, MascotInputMode::exclusive, kResponsivePath,
                         MascotInputLifetime::held, std::nullopt, 2.5, "drop-release",
                         mascot::MascotBehaviorScope::app());
  });
}

std::optional<std::string> TovixCoreSystemApp::requestShowcasePerformance(const std::string& input) {
  if (!context_) return std::nullopt;
  const auto& mascot = context_->mascot;
  if (!mascot.current() || !mascot.supportsInput(input)) return std::nullopt;
  const std::string_view text = input;
  constexpr std::string_view behaviorPrefix = "behavior::";
  constexpr std::string_view actionPrefix = "action::";
  if (text.starts_with(behaviorPrefix)) {
    const auto family = mascot::mascotBehaviorFamilyFromRawValue(text.substr(behaviorPrefix.size()));
    if (!family) return std::nullopt;
    return mascot.behaviorWithPayloadAndRoutingPolicy({.family = *family,
                                                       .priority = 92,
                                                       .mode = MascotInputMode::interrupt,
                                                       .routingPolicy = kResponsiveEntry,
                                                       .lifetime = MascotInputLifetime::pulse,
                                                       .ttlSeconds = 8,
                                                       .dedupeKey = "app:performance"});
  }
  if (text.starts_with(actionPrefix) && text.size() > actionPrefix.size()) {
    return mascot.actionRequest({.name = std::string(text.substr(actionPrefix.size())),
                                 .priority = 92,
                                 .routingPolicy = kResponsiveEntry,
                                 .lifetime = MascotInputLifetime::pulse,
                                 .mode = MascotInputMode::interrupt,
                                 .ttlSeconds = 8,
                                 .dedupeKey = "app:performance"});
  }
  return std::nullopt;
}

void TovixCoreSystemApp::cancelShakeEnd() {
  heldShakeEndTask_.cancel();
  heldShakeEndTask_ = {};
}

void TovixCoreSystemApp::cancelHapticRepeat() {
  hapticRepeatTask_.cancel();
  hapticRepeatTask_ = {};
}

}  // namespace tovix::apps
