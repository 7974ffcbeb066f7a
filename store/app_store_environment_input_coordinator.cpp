#include "store/app_store_environment_input_coordinator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>

namespace tovix::store {

using mascot::ConditionValue;
using mascot::MascotBehaviorPayload;
using mascot::MascotInput;
using mascot::MascotInputLifetime;
using mascot::MascotInputMetadata;
using mascot::MascotInputOrigin;
using mascot::MascotInputStage;
using mascot::MascotOverlayInputOptions;
using mascot::MascotOverlayInputUpdate;
using mascot::MascotRoutingDelivery;
using mascot::MascotRoutingPolicy;

namespace {

std::optional<std::string> entry(const MascotInputMetadata& metadata, const std::string& key) {
  const auto found = metadata.find(key);
  if (found == metadata.end()) return std::nullopt;
  return found->second;
}

// The whole text as a number, with an optional leading sign and nothing else
// around it.
template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  Number number{};
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return number;
}

std::optional<MascotInputLifetime> inputLifetime(const MascotInputMetadata& metadata) {
  const auto text = entry(metadata, "inputLifetime");
  return text ? mascot::mascotInputLifetimeFromRawValue(*text) : std::nullopt;
}

std::optional<std::int64_t> resolvedFrameSequence(const MascotInputMetadata& metadata) {
  const auto text = entry(metadata, "resolved.frame.sequence");
  return text ? parseWhole<std::int64_t>(*text) : std::nullopt;
}

// The policy the metadata names; without one, what its loop exit mode implies.
MascotRoutingPolicy routingPolicy(const MascotInputMetadata& metadata) {
  if (const auto named = MascotRoutingPolicy::fromMetadata(metadata)) return *named;
  const bool immediate = entry(metadata, "loopExitMode") == "immediate";
  return {.delivery = immediate ? MascotRoutingDelivery::responsive : MascotRoutingDelivery::settled};
}

std::optional<MascotBehaviorPayload> behaviorPayload(const MascotInputMetadata& metadata) {
  const auto text = entry(metadata, "motion.speed");
  const auto speed = text ? parseWhole<double>(*text) : std::nullopt;
  if (!speed || !std::isfinite(*speed)) return std::nullopt;
  return MascotBehaviorPayload{.motion = mascot::MascotBehaviorMotion{.speed = speed}};
}

std::optional<MascotInputOrigin> inputOrigin(const MascotInputMetadata& metadata) {
  auto requestId = entry(metadata, "resolved.frame.request_id");
  if (!requestId) return std::nullopt;
  return MascotInputOrigin{.requestId = std::move(*requestId),
                           .appId = entry(metadata, "resolved.frame.app_id"),
                           .inputSource = entry(metadata, "performance.input_source"),
                           .resolutionId = entry(metadata, "performance.resolution_id"),
                           .requestedInput = entry(metadata, "performance.requested_input"),
                           .deliveredInput = entry(metadata, "performance.delivered_input"),
                           .personalityAppId = entry(metadata, "personality.providerAppId"),
                           .personalityOutcome = entry(metadata, "personality.outcome"),
                           .personalitySelectionId = entry(metadata, "personality.selectionId")};
}

}  // namespace

std::shared_ptr<AppStoreEnvironmentInputCoordinator> AppStoreEnvironmentInputCoordinator::make(
    Dependencies dependencies) {
  return std::shared_ptr<AppStoreEnvironmentInputCoordinator>(
      new AppStoreEnvironmentInputCoordinator(std::move(dependencies)));
}

void AppStoreEnvironmentInputCoordinator::install() {
  sequence_.check();
  if (overlayInputSubscription_) return;
  const auto entry = lifetime_.entry();
  overlayInputSubscription_ =
      dependencies_.bus.subscribe(MascotInputStage::resolved, std::nullopt, [this, entry](const MascotInput& input) {
        if (!input.value || !entry.enter() || bufferResolvedFrameInput(input, *input.value)) return;
        deliverResolvedInput(input, *input.value);
      });
  dependencies_.environmentMonitor.setOnInputChanged([this, entry](const std::string& name,
                                                                   const ConditionValue& value) {
    if (!entry.enter()) return;
    dependencies_.bus.publish({.timestamp = dependencies_.clock.now(),
                               .stage = MascotInputStage::raw,
                               .name = name,
                               .value = value,
                               .source = "environment"});
  });
}

void AppStoreEnvironmentInputCoordinator::stop() {
  sequence_.check();
  dependencies_.environmentMonitor.stop();
  dependencies_.environmentMonitor.setOnInputChanged({});
  if (overlayInputSubscription_) {
    dependencies_.bus.unsubscribe(*overlayInputSubscription_);
    overlayInputSubscription_.reset();
  }
  pendingResolvedFrames_.clear();
  latestSeenResolvedFrameSequence_.reset();
  latestSeenResolvedValueByName_.clear();
}

bool AppStoreEnvironmentInputCoordinator::bufferResolvedFrameInput(const MascotInput& input,
                                                                   const ConditionValue& value) {
  const auto& metadata = input.metadata;
  const auto frameId = entry(metadata, "resolved.frame.id");
  if (!frameId) return false;
  auto& frame = pendingResolvedFrames_[*frameId];

  const auto lifetime = inputLifetime(metadata);
  const auto winner = entry(metadata, "resolved.frame.winner");
  auto requestId = entry(metadata, "id");
  if (!requestId && winner == input.name) requestId = entry(metadata, "resolved.frame.request_id");
  frame.updates.push_back({.name = input.name, .value = value, .lifetime = lifetime, .requestId = requestId});
  frame.canvasInputs.push_back(input);

  const auto evaluation = entry(metadata, "resolved.frame.evaluation");
  if (evaluation) frame.evaluationInputName = evaluation;

  if (const auto sequence = resolvedFrameSequence(metadata)) {
    frame.sequence = sequence;
    if (!latestSeenResolvedFrameSequence_ || *latestSeenResolvedFrameSequence_ < *sequence) {
      latestSeenResolvedFrameSequence_ = sequence;
    }
    const auto latest = latestSeenResolvedValueByName_.find(input.name);
    if (latest == latestSeenResolvedValueByName_.end() || latest->second.sequence <= *sequence) {
      latestSeenResolvedValueByName_.insert_or_assign(input.name, LatestResolvedInputValue{*sequence, value});
    }
  }

  if (evaluation == input.name || winner == input.name) {
    frame.routingPolicy = routingPolicy(metadata);
    frame.payload = behaviorPayload(metadata);
    frame.options = MascotOverlayInputOptions{.inputLifetime = lifetime, .origin = inputOrigin(metadata)};
  }

  if (!frame.flushScheduled) {
    frame.flushScheduled = true;
    dependencies_.mainLoop.post([this, entry = lifetime_.entry(), id = *frameId] {
      if (entry.enter()) flushResolvedFrame(id);
    });
  }
  return true;
}

void AppStoreEnvironmentInputCoordinator::deliverResolvedInput(const MascotInput& input, const ConditionValue& value) {
  const auto policy = routingPolicy(input.metadata);
  const auto payload = behaviorPayload(input.metadata);
  if (auto* surface = dependencies_.overlayRuntimeSurface()) {
    const auto lifetime = inputLifetime(input.metadata);
    const MascotOverlayInputOptions options{.inputLifetime = lifetime, .origin = inputOrigin(input.metadata)};
    surface->remember({{.name = input.name, .value = value, .lifetime = lifetime}}, payload);
    if (auto* runtime = surface->runtime()) {
      runtime->setResolvedInput(input.name, value, policy.loopExitMode(), policy, payload, options);
    }
  }
  deliverCanvasProof(input);
}

void AppStoreEnvironmentInputCoordinator::flushResolvedFrame(const std::string& id) {
  sequence_.check();
  auto node = pendingResolvedFrames_.extract(id);
  if (node.empty()) return;
  const auto& frame = node.mapped();
  const auto evaluationName = frame.evaluationInputName.value_or(frame.updates.back().name);

  if (frame.sequence && latestSeenResolvedFrameSequence_ && *frame.sequence < *latestSeenResolvedFrameSequence_) {
    deliverStaleClears(frame);
    return;
  }

  const auto policy = frame.routingPolicy.value_or(MascotRoutingPolicy{});
  if (auto* surface = dependencies_.overlayRuntimeSurface()) {
    const auto options = frame.options.value_or(MascotOverlayInputOptions{});
    auto held = frame.updates;
    for (auto& update : held) {
      if (!update.lifetime && update.name == evaluationName) update.lifetime = options.inputLifetime;
    }
    surface->remember(held, frame.payload);
    if (auto* runtime = surface->runtime()) {
      runtime->setResolvedInputs(frame.updates, evaluationName, policy.loopExitMode(), policy, frame.payload, options);
    }
  }
  for (const auto& input : frame.canvasInputs) deliverCanvasProof(input);
}

void AppStoreEnvironmentInputCoordinator::deliverStaleClears(const PendingResolvedFrame& frame) {
  std::vector<MascotOverlayInputUpdate> clears;
  for (const auto& update : frame.updates) {
    if (update.value != ConditionValue{false} || !update.name.starts_with("action::") || !frame.sequence) continue;
    const auto latest = latestSeenResolvedValueByName_.find(update.name);
    if (latest != latestSeenResolvedValueByName_.end() && latest->second.sequence == *frame.sequence &&
        latest->second.value == ConditionValue{false}) {
      clears.push_back(update);
    }
  }
  if (clears.empty()) return;

  if (auto* surface = dependencies_.overlayRuntimeSurface()) {
    surface->remember(clears, std::nullopt);
    if (auto* runtime = surface->runtime()) {
      const MascotRoutingPolicy settled{};
      runtime->setResolvedInputs(clears, clears.back().name, settled.loopExitMode(), settled, std::nullopt, {});
    }
  }
  for (const auto& input : frame.canvasInputs) {
    const auto cleared = [&](const MascotOverlayInputUpdate& update) { return update.name == input.name; };
    if (std::any_of(clears.begin(), clears.end(), cleared)) deliverCanvasProof(input);
  }
}

void AppStoreEnvironmentInputCoordinator::deliverCanvasProof(const MascotInput& input) {
  dependencies_.bus.publish({.timestamp = dependencies_.clock.now(),
                             .stage = MascotInputStage::canvas,
                             .name = input.name,
                             .value = input.value,
                             .source = "overlay",
                             .appId = input.appId,
                             .metadata = input.metadata});
}

}  // namespace tovix::store
