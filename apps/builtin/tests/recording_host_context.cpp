#include "apps/builtin/tests/recording_host_context.h"

namespace tovix::apps::testing {

RecordingHostContext::RecordingHostContext() {
  auto& mascotContext = context_.mascot;
  mascotContext.current = [this] { return mascot; };
  mascotContext.supportsInput = [this](const std::string& input) { return supported.contains(input); };
  mascotContext.behaviorWithPayloadAndRoutingPolicy = [this](const MascotBehaviorRequest& request) {
    behaviors.push_back(request);
    return std::optional(nextId());
  };
  mascotContext.actionRequest = [this](const MascotActionRequest& request) {
    actions.push_back(request);
    return std::optional(nextId());
  };
  mascotContext.clear = [this](const std::string& id) { clearedIds.push_back(id); };
  mascotContext.clearBehaviorByKey = [this](const std::string& key, const MascotBehaviorScope& scope) {
    clearedKeys.push_back(mascot::MascotBehaviorScope{scope.sessionId()}.scopedKey(key));
  };
  mascotContext.transactMascotInputs = [this](const std::function<void(mascot::MascotInputTransaction&)>& edit) {
    mascot::MascotInputTransaction transaction("app", 0);
    edit(transaction);
    transactions.push_back(transaction);
  };
  context_.haptics.play = [this](control::HapticFeedbackStyle, const std::optional<std::string>& key) {
    haptics.push_back(key.value_or(""));
    return true;
  };
  auto show = [this](const std::string& surfaceId, const TovixAppSurfaceContext::Props& props,
                     std::optional<double> ttl, const std::optional<std::string>& key) -> std::optional<std::string> {
    shown.push_back({surfaceId, props, ttl, key});
    return surfacesAccept ? std::optional(surfaceId) : std::nullopt;
  };
  context_.surfaces.performShow = show;
  context_.surfaces.performSpawn = show;
  context_.surfaces.performHide = [this](const std::string& id) {
    hidden.push_back(id);
    return std::optional(id);
  };
  context_.surfaces.performClear = [this] { ++surfaceClears; };
  context_.storage.readData = [this](const std::string& key) -> std::optional<std::string> {
    ++storageReads;
    const auto found = storage.find(key);
    return found == storage.end() ? std::nullopt : std::optional(found->second);
  };
  context_.storage.writeData = [this](const std::string& key, const std::string& bytes) {
    storage[key] = bytes;
    return true;
  };
}

std::string RecordingHostContext::nextId() { return "request-" + std::to_string(++requests_); }

}  // namespace tovix::apps::testing
