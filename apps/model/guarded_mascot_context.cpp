#include "apps/model/runtime_guard_bounds.h"
#include "apps/model/runtime_guard_state.h"
#include "apps/model/tovix_app_payload_bounds.h"
#include "platform/user_characters.h"

namespace tovix::apps {
namespace {

namespace bounds = runtime_guard_bounds;

constexpr const char* kBehavior = "mascot.behavior";
constexpr const char* kAction = "mascot.action";
constexpr const char* kSpeech = "surface.speech";

// The checks a behaviour and an action request share, in order; the detail
// of the first failure, or absent when all pass.
std::optional<std::string> requestBoundsFailure(double priority, std::optional<double> ttlSeconds,
                                                const std::optional<std::string>& dedupeKey) {
  if (!bounds::isPriority(priority)) return "priority " + guardDetailNumber(priority);
  if (!bounds::isMascotTtl(ttlSeconds)) return "ttl " + guardDetailNumber(*ttlSeconds);
  if (!bounds::isOptionalDedupeKey(dedupeKey)) return "dedupe_key";
  return std::nullopt;
}

bool isRequestId(const std::string& id) { return bounds::hasCharacters(id, 1, 128); }

}  // namespace

MascotContext guardedMascot(const MascotContext& mascot, const SharedGuardState& state) {
  MascotContext guarded = mascot;

  guarded.place = [state, inner = mascot.place](mascot::MascotPlacementPreference preference,
                                                bool animated) -> std::optional<std::string> {
    if (!state->has("mascot.place")) {
      state->deny("mascot.place", "mascot.place");
      return std::nullopt;
    }
    return inner(preference, animated);
  };

  guarded.behaviorWithPayloadAndRoutingPolicy =
      [state, inner = mascot.behaviorWithPayloadAndRoutingPolicy](
          const MascotBehaviorRequest& request) -> std::optional<std::string> {
    if (!state->has(kBehavior)) {
      state->deny(kBehavior, kBehavior, std::string(mascot::rawValue(request.family)));
      return std::nullopt;
    }
    if (auto failure = requestBoundsFailure(request.priority, request.ttlSeconds, request.dedupeKey)) {
      state->invalid(kBehavior, kBehavior, std::move(failure));
      return std::nullopt;
    }
    return inner(request);
  };

  guarded.actionRequest =
      [state, inner = mascot.actionRequest](const MascotActionRequest& request) -> std::optional<std::string> {
    if (!state->has(kAction)) {
      state->deny(kAction, kAction, request.name);
      return std::nullopt;
    }
    if (!bounds::hasCharacters(request.name, 1, 64)) {
      state->invalid(kAction, kAction, "name length " + std::to_string(platform::characterCount(request.name)));
      return std::nullopt;
    }
    if (auto failure = requestBoundsFailure(request.priority, request.ttlSeconds, request.dedupeKey)) {
      state->invalid(kAction, kAction, std::move(failure));
      return std::nullopt;
    }
    return inner(request);
  };

  guarded.speech = [state](const MascotSpeechContextRequest&) {
    state->invalid(kSpeech, "mascot.say", R"(removed: use surfaces.show("tovix.speech"))");
    return std::string();
  };

  guarded.clear = [state, inner = mascot.clear](const std::string& requestId) {
    if (!isRequestId(requestId)) return state->invalid(kBehavior, "mascot.clear", "request_id");
    inner(requestId);
  };

  guarded.clearSpeech = [state, inner = mascot.clearSpeech](const std::string& requestId) {
    if (!isRequestId(requestId)) return state->invalid(kSpeech, "surface.hide", "request_id");
    inner(requestId);
  };

  guarded.transactMascotInputs =
      [state, inner = mascot.transactMascotInputs](const std::function<void(mascot::MascotInputTransaction&)>& edit) {
        if (!state->has(kBehavior) && !state->has(kAction)) return state->deny(kBehavior, "mascot.transaction");
        inner(edit);
      };

  guarded.clearBehaviorByKey = [state, inner = mascot.clearBehaviorByKey](const std::string& key,
                                                                          const MascotBehaviorScope& scope) {
    if (!TovixAppPayloadBounds::isValidDedupeKey(key)) return state->invalid(kBehavior, "mascot.clear", "dedupe_key");
    inner(key, scope);
  };

  guarded.clearSpeechByKey = [state, inner = mascot.clearSpeechByKey](const std::string& key,
                                                                      const MascotBehaviorScope& scope) {
    if (!TovixAppPayloadBounds::isValidDedupeKey(key)) return state->invalid(kSpeech, "surface.hide", "dedupe_key");
    inner(key, scope);
  };

  return guarded;
}

}  // namespace tovix::apps
