#include "mascot/behavior/pipeline/mascot_input_channel.h"

#include "diagnostics/analytics_service.h"
#include "mascot/behavior/mascot_request_ranking.h"
#include "platform/number_description.h"
#include "platform/uuid.h"

namespace tovix::mascot {

namespace {

constexpr const char* kChannelTimelineSource = "mascot-arbiter";
constexpr const char* kFrameId = "resolved.frame.id";
constexpr const char* kAppId = "resolved.frame.app_id";
constexpr const char* kDeliveredInput = "performance.delivered_input";

std::optional<std::string> valueOf(const MascotInputMetadata& metadata, const std::string& key) {
  const auto found = metadata.find(key);
  if (found == metadata.end()) return std::nullopt;
  return found->second;
}

// What travels with the winning family input: loop exit, routing, lifetime
// and motion speed of the behaviour that won.
MascotInputMetadata behaviorMetadata(const std::optional<MascotRequestedBehaviorInput>& winner) {
  if (!winner) return {};
  MascotInputMetadata metadata{{"loopExitMode", std::string(rawValue(winner->routingPolicy.loopExitMode()))}};
  metadata.merge(winner->routingPolicy.metadata());
  metadata["inputLifetime"] = rawValue(winner->inputLifetime);
  if (const auto speed = winner->payload ? winner->payload->finiteSpeed() : std::nullopt) {
    metadata["motion.speed"] = platform::doubleDescription(*speed);
  }
  return metadata;
}

}  // namespace

MascotInputChannel::MascotInputChannel(Publish publish, SupportsInput supportsInput,
                                       UnsupportedPerformance onUnsupportedPerformance, const platform::Clock& clock,
                                       diagnostics::AnalyticsService* analytics)
    : publish_(std::move(publish)),
      supportsInput_(std::move(supportsInput)),
      onUnsupportedPerformance_(std::move(onUnsupportedPerformance)),
      clock_(clock),
      analytics_(analytics) {}

void MascotInputChannel::publishResolvedInputs(const MascotResolvedInputFrame& frame) {
  sequence_.check();
  const auto projected = projectForDelivery(frame);
  const auto& delivered = projected.winner;
  const bool fallback = delivered && (!frame.winner || delivered->id != frame.winner->id);
  const auto& metadataWinner = fallback ? delivered : frame.winner;
  const auto frameMetadata = resolvedFrameMetadata(metadataWinner, delivered, projected.evaluationInputName());

  const std::string outcome = !delivered ? "unsupported" : fallback ? "fallback" : "delivered";
  if (outcome != "delivered" && frame.winner) reportDelivery(*frame.winner, frameMetadata, outcome);

  publishBehaviorInputs(projected.behaviorSnapshot, frameMetadata);

  std::map<std::string, MascotInputMetadata> actions;
  for (const auto& request : deliveredGroup(projected)) {
    if (!request.target.isAction()) continue;
    const auto name = request.name();
    if (actions.contains(name)) continue;
    auto metadata = request.inputMetadata();
    publishResolved(name, true, laidOver(frameMetadata, metadata));
    actions.emplace(name, std::move(metadata));
  }
  for (const auto& [name, metadata] : lastPublishedActionMetadata_) {
    if (!actions.contains(name)) publishResolved(name, false, laidOver(frameMetadata, metadata));
  }
  lastPublishedActionMetadata_ = std::move(actions);
}

MascotResolvedInputFrame MascotInputChannel::projectForDelivery(const MascotResolvedInputFrame& frame) {
  if (!frame.winner || accepts(*frame.winner)) {
    lastMissingObservationKey_.reset();
    return frame;
  }
  observeMissing(*frame.winner, frame.winner->name());
  std::vector<MascotRequestedInput> candidates;
  for (const auto& request : frame.activeRequestedInputs) {
    if (request.id != frame.winner->id && accepts(request)) candidates.push_back(request);
  }
  const auto winner = MascotRequestRanking::winner(candidates);
  std::vector<MascotRequestedInput> group;
  for (const auto& request : MascotResolvedInputFrame::deliveredRequests(winner, frame.activeRequestedInputs)) {
    if (request.id != frame.winner->id && accepts(request)) group.push_back(request);
  }
  std::vector<MascotRequestedBehaviorInput> behaviors;
  if (auto behavior = MascotResolvedInputFrame::groupBehavior(group)) behaviors.push_back(std::move(*behavior));
  return {.activeRequestedInputs = frame.activeRequestedInputs,
          .winner = winner,
          .suppressed = frame.suppressed,
          .behaviorSnapshot = MascotBehaviorResolver::resolve(behaviors, MascotAttentionGate::unowned(), clock_.now())};
}

void MascotInputChannel::observeMissing(const MascotRequestedInput& request, const std::string& inputName) {
  auto key = request.id + ":" + inputName;
  if (lastMissingObservationKey_ == key) return;
  lastMissingObservationKey_ = std::move(key);
  onUnsupportedPerformance_(request);
}

MascotInputMetadata MascotInputChannel::resolvedFrameMetadata(
    const std::optional<MascotRequestedInput>& resolvedWinner,
    const std::optional<MascotRequestedInput>& deliveredWinner, const std::optional<std::string>& winnerName) {
  ++resolvedFrameSequence_;
  MascotInputMetadata metadata{
      {kFrameId, platform::Uuid::random().text()},
      {"resolved.frame.sequence", std::to_string(resolvedFrameSequence_)},
      {"resolved.frame.evaluation", winnerName.value_or("behavior::rest")},
  };
  if (winnerName) metadata["resolved.frame.winner"] = *winnerName;
  if (resolvedWinner) {
    const auto& composition = resolvedWinner->performanceComposition;
    metadata["resolved.frame.request_id"] = resolvedWinner->id;
    metadata["performance.input_source"] = resolvedWinner->source;
    metadata["performance.requested_input"] = composition ? composition->requestedInput : resolvedWinner->name();
  }
  if (winnerName && deliveredWinner) metadata[kDeliveredInput] = *winnerName;
  if (resolvedWinner && resolvedWinner->appId) metadata[kAppId] = *resolvedWinner->appId;
  if (const auto& composition = resolvedWinner ? resolvedWinner->performanceComposition : std::nullopt) {
    metadata["performance.resolution_id"] = composition->resolutionId;
    metadata["personality.resolutionId"] = composition->resolutionId;
    metadata["personality.requestedInput"] = composition->requestedInput;
    metadata["personality.providerAppId"] = composition->providerAppId;
    if (composition->selectionId) metadata["personality.selectionId"] = *composition->selectionId;
    metadata["personality.outcome"] = rawValue(composition->outcome);
    return metadata;
  }
  metadata["performance.resolution_id"] = metadata[kFrameId];
  return metadata;
}

void MascotInputChannel::publishBehaviorInputs(const MascotResolvedBehaviorInputs& snapshot,
                                               const MascotInputMetadata& frameMetadata) {
  const auto& winner = snapshot.winner;
  const auto winnerName = winner ? std::optional("behavior::" + std::string(rawValue(winner->family))) : std::nullopt;
  const auto winnerMetadata = laidOver(frameMetadata, behaviorMetadata(winner));
  for (const auto family : kAllMascotBehaviorFamilies) {
    const auto name = "behavior::" + std::string(rawValue(family));
    const auto value = snapshot.inputs.find(name);
    if (value == snapshot.inputs.end() || !supportsInput_(name)) continue;
    publishResolved(name, value->second, name == winnerName ? winnerMetadata : frameMetadata);
  }
  for (const char* name : {"behavior::hasActive", "behavior::exclusive", "behavior::priority"}) {
    const auto value = snapshot.inputs.find(name);
    if (value != snapshot.inputs.end()) publishResolved(name, value->second, frameMetadata);
  }
}

std::vector<MascotRequestedInput> MascotInputChannel::deliveredGroup(const MascotResolvedInputFrame& projected) const {
  std::vector<MascotRequestedInput> group;
  for (auto& request : MascotResolvedInputFrame::deliveredRequests(projected.winner, projected.activeRequestedInputs)) {
    if (accepts(request)) group.push_back(std::move(request));
  }
  return group;
}

void MascotInputChannel::publishResolved(const std::string& name, ConditionValue value, MascotInputMetadata metadata) {
  auto appId = valueOf(metadata, kAppId);
  publish_(MascotInput{.timestamp = clock_.now(),
                       .stage = MascotInputStage::resolved,
                       .name = name,
                       .value = value,
                       .source = kChannelTimelineSource,
                       .appId = std::move(appId),
                       .metadata = std::move(metadata)});
}

void MascotInputChannel::reportDelivery(const MascotRequestedInput& winner, const MascotInputMetadata& frameMetadata,
                                        const std::string& outcome) const {
  if (analytics_ == nullptr) return;
  const auto& composition = winner.performanceComposition;
  analytics_->trackMascotPerformanceResolution(composition ? composition->resolutionId : frameMetadata.at(kFrameId),
                                               winner, composition ? composition->requestedInput : winner.name(),
                                               valueOf(frameMetadata, kDeliveredInput), outcome);
}

}  // namespace tovix::mascot
