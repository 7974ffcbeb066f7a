#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "mascot/behavior/mascot_runtime_snapshot.h"
#include "mascot/behavior/mascot_behavior_family.h"
#include "mascot/behavior/mascot_behavior_payload.h"
#include "mascot/behavior/mascot_input_lifetime.h"
#include "mascot/behavior/mascot_input_mode.h"
#include "mascot/behavior/mascot_input_transaction.h"
#include "mascot/behavior/mascot_placement_preference.h"
#include "mascot/behavior/mascot_routing_policy.h"
#include "mascot/behavior/pipeline/mascot_speech_request.h"

namespace tovix::apps {

// Where a dedupe key applies when requests are withdrawn by it: within one
// agent session, or across the whole app.
class MascotBehaviorScope {
 public:
  static MascotBehaviorScope session(std::string sessionId) { return MascotBehaviorScope(std::move(sessionId)); }
  static MascotBehaviorScope app() { return MascotBehaviorScope(std::monostate{}); }

  // The session of a session scope; absent for the app scope.
  std::optional<std::string> sessionId() const {
    if (const auto* id = std::get_if<std::string>(&value_)) return *id;
    return std::nullopt;
  }

  friend bool operator==(const MascotBehaviorScope&, const MascotBehaviorScope&) = default;

 private:
  explicit MascotBehaviorScope(std::variant<std::monostate, std::string> value) : value_(std::move(value)) {}
  std::variant<std::monostate, std::string> value_;
};

// A request of one behaviour family for the mascot input arbiter.
struct MascotBehaviorRequest {
  mascot::MascotBehaviorFamily family = mascot::MascotBehaviorFamily::rest;
  double priority = 0;
  mascot::MascotInputMode mode = mascot::MascotInputMode::background;
  mascot::MascotRoutingPolicy routingPolicy;
  mascot::MascotInputLifetime lifetime = mascot::MascotInputLifetime::pulse;
  std::optional<mascot::MascotBehaviorPayload> payload;
  std::optional<double> ttlSeconds;
  std::optional<std::string> dedupeKey;
};

// A request of one named action of the mascot's graph.
struct MascotActionRequest {
  std::string name;
  double priority = 0;
  mascot::MascotRoutingPolicy routingPolicy;
  mascot::MascotInputLifetime lifetime = mascot::MascotInputLifetime::pulse;
  mascot::MascotInputMode mode = mascot::MascotInputMode::background;
  std::optional<double> ttlSeconds;
  std::optional<std::string> dedupeKey;
};

// A speech-bubble request.
struct MascotSpeechContextRequest {
  std::string text;
  double priority = 0;
  mascot::MascotSpeechRequest::Mode mode = mascot::MascotSpeechRequest::Mode::background;
  std::optional<double> ttlSeconds;
  bool typing = false;
  std::optional<mascot::MascotBehaviorFamily> linkedBehavior;
  std::optional<std::string> dedupeKey;
};

// What an app may ask of the mascot. The runtime's mascot control fills it
// for one app; request ids are random UUID texts.
struct MascotContext {
  std::function<std::optional<mascot::MascotRuntimeSnapshot>()> current;
  // Publishes a placement request; its new id.
  std::function<std::optional<std::string>(mascot::MascotPlacementPreference, bool animated)> place;
  // The new request's id; absent when refused.
  std::function<std::optional<std::string>(const MascotBehaviorRequest&)> behaviorWithPayloadAndRoutingPolicy;
  std::function<std::optional<std::string>(const MascotActionRequest&)> actionRequest;
  // Withdrawn for apps by the guard: they show the "tovix.speech" surface.
  std::function<std::string(const MascotSpeechContextRequest&)> speech;
  // Withdraws one behaviour or action request (clear) or speech request.
  std::function<void(const std::string& requestId)> clear;
  std::function<void(const std::string& requestId)> clearSpeech;
  // Runs the edit on a fresh transaction and applies it in one step.
  std::function<void(const std::function<void(mascot::MascotInputTransaction&)>& edit)> transactMascotInputs;
  std::function<void(const std::string& dedupeKey, const MascotBehaviorScope&)> clearBehaviorByKey;
  std::function<void(const std::string& dedupeKey, const MascotBehaviorScope&)> clearSpeechByKey;
  // Whether the active mascot accepts the named input.
  std::function<bool(const std::string& inputName)> supportsInput;
};

}  // namespace tovix::apps
