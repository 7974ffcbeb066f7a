#include "mascot/behavior/pipeline/mascot_performance_composer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/uuid.h"

namespace tovix::mascot {

namespace {

constexpr const char* kImplicitRest = "implicit-rest";
constexpr std::size_t kMaximumActionNameLength = 64;

// Letters, digits, ".", "_", ":" and "-", not empty, at most `maxLength`
// characters, and not in the reserved "__tovix" namespace.
bool isValidSharedIdentifier(std::string_view name, std::size_t maxLength) {
  if (name.empty() || name.size() > maxLength || name.starts_with("__tovix")) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == ':' || c == '-';
  });
}

// The target a personality's chosen input names, if it may choose it. A
// personality never chooses the pointer, holding or falling behaviours.
std::optional<MascotInputTarget> target(std::string_view input) {
  if (input.starts_with("behavior::")) {
    const auto name = input.substr(std::string_view("behavior::").size());
    if (name == "interact") return MascotInputTarget::behavior(MascotBehaviorFamily::attention);
    using F = MascotBehaviorFamily;
    for (const auto family : {F::rest, F::attention, F::working, F::focus, F::celebrate, F::error, F::waiting,
                              F::ambient, F::rhythm}) {
      if (rawValue(family) == name) return MascotInputTarget::behavior(family);
    }
    return std::nullopt;
  }
  if (input.starts_with("action::")) {
    const auto name = input.substr(std::string_view("action::").size());
    if (isValidSharedIdentifier(name, kMaximumActionNameLength)) return MascotInputTarget::action(std::string(name));
  }
  return std::nullopt;
}

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (auto part = parts.begin(); part != parts.end(); ++part) {
    if (part != parts.begin()) text += "|";
    text += *part;
  }
  return text;
}

}  // namespace

// What one composition run works from.
struct MascotPerformanceComposer::Composition {
  const std::optional<MascotRequestedInput>& winner;
  std::string requestedInput;
  std::string providerAppId;
  const MascotRuntimeSnapshot& mascot;
  std::string key;
};

MascotPerformanceComposer::MascotPerformanceComposer(MascotResolvedInputSink& downstream, ProviderLookup provider,
                                                     MascotLookup currentMascot, SupportsInput supportsInput,
                                                     const platform::Clock& clock, platform::Executor& main)
    : downstream_(downstream),
      provider_(std::move(provider)),
      currentMascot_(std::move(currentMascot)),
      supportsInput_(std::move(supportsInput)),
      clock_(clock),
      main_(main) {}

MascotPerformanceComposer::~MascotPerformanceComposer() { cancelRefresh(); }

void MascotPerformanceComposer::publishResolvedInputs(const MascotResolvedInputFrame& frame) {
  sequence_.check();
  lastFrame_ = frame;
  if (bypassNextPublication_) {
    bypassNextPublication_ = false;
    downstream_.publishResolvedInputs(frame);
    return;
  }
  downstream_.publishResolvedInputs(compose(frame));
}

void MascotPerformanceComposer::refresh() {
  sequence_.check();
  if (cachedSelectionExpiresAt_ && clock_.uptime() < *cachedSelectionExpiresAt_ && cachedFrame_) {
    downstream_.publishResolvedInputs(lastFrame_ ? reuse(*cachedFrame_, *lastFrame_) : *cachedFrame_);
    return;
  }
  refreshIgnoringSelectionLifetime();
}

void MascotPerformanceComposer::reset() {
  clearCachedSelection();
  lastFrame_.reset();
  bypassNextPublication_ = false;
}

void MascotPerformanceComposer::clearCachedSelection() {
  sequence_.check();
  cancelRefresh();
  cachedKey_.reset();
  cachedFrame_.reset();
  cachedSelectionExpiresAt_.reset();
  lastResolutionSignature_.reset();
  lastResolutionId_.reset();
}

MascotResolvedInputFrame MascotPerformanceComposer::compose(const MascotResolvedInputFrame& frame) {
  sequence_.check();
  const auto provider = provider_();
  const auto mascot = provider ? currentMascot_() : std::nullopt;
  if (!provider || !mascot) {
    clearCachedSelection();
    return frame;
  }
  const auto& winner = frame.winner;
  auto requestedInput = winner ? winner->name() : "behavior::rest";
  auto providerAppId = provider->appId();
  auto key = joined({winner ? std::string_view(winner->id) : kImplicitRest, requestedInput, providerAppId,
                     mascot->id, mascot->graphVersion});
  const Composition composition{winner, std::move(requestedInput), std::move(providerAppId), *mascot, std::move(key)};

  if (cachedKey_ == composition.key && cachedFrame_) {
    if (!cachedSelectionExpiresAt_ || clock_.uptime() < *cachedSelectionExpiresAt_) {
      return reuse(*cachedFrame_, frame);
    }
    cachedKey_.reset();
    cachedFrame_.reset();
    cachedSelectionExpiresAt_.reset();
  }
  cancelRefresh();

  std::optional<MascotPerformanceDecision> decision;
  try {
    decision = provider->resolveMascotPerformance({.requestedInput = composition.requestedInput,
                                                   .requestId = winner ? std::optional(winner->id) : std::nullopt,
                                                   .appId = winner ? winner->appId : std::nullopt,
                                                   .mascot = *mascot});
  } catch (const std::exception&) {
    return preserveOriginal(frame, composition, MascotPerformanceResolutionOutcome::providerError, std::nullopt);
  }
  if (!decision) {
    return preserveOriginal(frame, composition, MascotPerformanceResolutionOutcome::unchanged, std::nullopt);
  }
  const auto chosen = target(decision->input);
  if (!chosen) {
    return preserveOriginal(frame, composition, MascotPerformanceResolutionOutcome::invalidTarget,
                            decision->selectionId);
  }
  const auto deliveredInput = inputName(*chosen);
  if (!supportsInput_(deliveredInput)) {
    return preserveOriginal(frame, composition, MascotPerformanceResolutionOutcome::unsupportedTarget,
                            decision->selectionId);
  }

  const auto record = performanceComposition(composition, deliveredInput, decision->selectionId,
                                             MascotPerformanceResolutionOutcome::selected);
  const auto& providerId = composition.providerAppId;
  MascotRequestedInput composed{
      .id = winner ? winner->id : "personality:implicit-rest",
      .source = winner ? winner->source : providerId,
      .appId = winner && winner->appId ? winner->appId : std::optional(providerId),
      .target = *chosen,
      .mode = winner ? winner->mode : MascotInputMode::background,
      .routingPolicy = winner ? winner->routingPolicy : MascotRoutingPolicy{},
      .priority = winner ? winner->priority : 0,
      .payload = winner ? winner->payload : std::nullopt,
      .expiresAt = winner ? winner->expiresAt : std::nullopt,
      .dedupeKey = winner ? winner->dedupeKey : std::nullopt,
      .inputLifetime = decision->lifetime.value_or(winner ? winner->inputLifetime : MascotInputLifetime::pulse),
      .performanceComposition = record,
  };
  std::vector<MascotRequestedBehaviorInput> behaviors;
  if (auto behavior = composed.requestedBehaviorInput()) behaviors.push_back(std::move(*behavior));
  MascotResolvedInputFrame result{
      .activeRequestedInputs = frame.activeRequestedInputs,
      .winner = std::move(composed),
      .suppressed = frame.suppressed,
      .behaviorSnapshot = MascotBehaviorResolver::resolve(behaviors, MascotAttentionGate::unowned(), clock_.now()),
  };
  cache(composition.key, result);
  scheduleRefresh(decision->durationSeconds);
  return result;
}

void MascotPerformanceComposer::refreshIgnoringSelectionLifetime() {
  cachedKey_.reset();
  cachedFrame_.reset();
  cachedSelectionExpiresAt_.reset();
  bypassNextPublication_ = false;
  cancelRefresh();
  if (lastFrame_) downstream_.publishResolvedInputs(compose(*lastFrame_));
}

MascotResolvedInputFrame MascotPerformanceComposer::reuse(const MascotResolvedInputFrame& cached,
                                                          const MascotResolvedInputFrame& frame) {
  const auto targetOf = [](const MascotResolvedInputFrame& of) {
    return of.winner ? std::optional(of.winner->target) : std::nullopt;
  };
  return {.activeRequestedInputs = frame.activeRequestedInputs,
          .winner = cached.winner,
          .suppressed = frame.suppressed,
          .behaviorSnapshot = targetOf(cached) == targetOf(frame) ? frame.behaviorSnapshot : cached.behaviorSnapshot};
}

MascotResolvedInputFrame MascotPerformanceComposer::preserveOriginal(const MascotResolvedInputFrame& frame,
                                                                     const Composition& composition,
                                                                     MascotPerformanceResolutionOutcome outcome,
                                                                     const std::optional<std::string>& selectionId) {
  if (!frame.winner) {
    cache(composition.key, frame);
    lastResolutionSignature_.reset();
    lastResolutionId_.reset();
    return frame;
  }
  auto result = frame;
  result.winner->performanceComposition =
      performanceComposition(composition, inputName(frame.winner->target), selectionId, outcome);
  cache(composition.key, result);
  return result;
}

MascotPerformanceComposition MascotPerformanceComposer::performanceComposition(
    const Composition& composition, const std::string& deliveredInput, const std::optional<std::string>& selectionId,
    MascotPerformanceResolutionOutcome outcome) {
  const auto& winner = composition.winner;
  auto signature = joined({winner ? std::string_view(winner->id) : kImplicitRest, composition.requestedInput,
                           deliveredInput, composition.providerAppId, selectionId.value_or(""), rawValue(outcome),
                           composition.mascot.id, composition.mascot.graphVersion});
  if (!lastResolutionId_ || lastResolutionSignature_ != signature) {
    lastResolutionSignature_ = std::move(signature);
    lastResolutionId_ = platform::Uuid::random().text();
  }
  return {*lastResolutionId_, composition.requestedInput, composition.providerAppId, selectionId, outcome};
}

void MascotPerformanceComposer::scheduleRefresh(std::optional<double> duration) {
  cachedSelectionExpiresAt_.reset();
  if (!duration || !std::isfinite(*duration) || !(*duration > 0)) return;
  const auto delay = std::clamp(*duration, minimumRefreshDelay, maximumRefreshDelay);
  cachedSelectionExpiresAt_ = clock_.uptime() + delay;
  refreshTask_ = main_.postAfter(delay, [this, entry = lifetime_.entry()] {
    if (entry.enter()) refreshIgnoringSelectionLifetime();
  });
}

void MascotPerformanceComposer::cancelRefresh() {
  if (refreshTask_) refreshTask_->cancel();
  refreshTask_.reset();
}

void MascotPerformanceComposer::cache(std::string key, MascotResolvedInputFrame frame) {
  cachedKey_ = std::move(key);
  cachedFrame_ = std::move(frame);
  cachedSelectionExpiresAt_.reset();
}

}  // namespace tovix::mascot
