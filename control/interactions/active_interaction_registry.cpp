#include "control/interactions/active_interaction_registry.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace tovix::control {
namespace {

constexpr platform::Date kTombstoneLifetime = 3;
constexpr std::size_t kMaxCacheEntries = 255;

std::string preToolUseKey(const std::string& sessionId, const std::optional<std::string>& agentId,
                          const std::string& toolName, const std::optional<std::string>& command) {
  auto key = sessionId + "|" + agentId.value_or("") + "|" + toolName + "|";
  if (command && !command->empty()) key += std::to_string(std::hash<std::string>{}(*command));
  return key;
}

std::string tombstoneKey(const std::string& sessionId, const std::string& toolUseId) {
  return sessionId + "|" + toolUseId;
}

std::optional<std::string> take(std::map<std::string, std::string>& cache, const std::string& key) {
  const auto found = cache.find(key);
  if (found == cache.end()) return std::nullopt;
  auto value = std::move(found->second);
  cache.erase(found);
  return value;
}

}  // namespace

std::vector<ActiveInteraction>::const_iterator ActiveInteractionRegistry::find(const platform::Uuid& id) const {
  return std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.id == id; });
}

void ActiveInteractionRegistry::insert(const platform::Uuid& id, InteractionRequest request,
                                       std::shared_ptr<ResponseTransport> transport,
                                       std::optional<std::string> resolvedToolUseId,
                                       std::shared_ptr<InteractionResponseHandling> responseHandler) {
  sequence_.check();
  removeRuntimeState(id);
  entries_.push_back({id, std::move(request), std::move(transport), std::move(resolvedToolUseId),
                      std::move(responseHandler)});
}

std::optional<ActiveInteraction> ActiveInteractionRegistry::entry(const platform::Uuid& id) const {
  sequence_.check();
  const auto found = find(id);
  if (found == entries_.end()) return std::nullopt;
  return *found;
}

void ActiveInteractionRegistry::removeRuntimeState(const platform::Uuid& id) {
  sequence_.check();
  std::erase_if(entries_, [&](const auto& entry) { return entry.id == id; });
  releasedNativePromptPreviews_.erase(id);
  interactionStates_.erase(id);
}

std::vector<ActiveInteractionSnapshot> ActiveInteractionRegistry::snapshots() const {
  sequence_.check();
  std::vector<ActiveInteractionSnapshot> result;
  result.reserve(entries_.size());
  for (const auto& entry : entries_) result.push_back({entry.id, entry.request, entry.resolvedToolUseId});
  return result;
}

std::vector<platform::Uuid> ActiveInteractionRegistry::matchingIDsForSession(const std::string& sessionId) const {
  sequence_.check();
  std::vector<platform::Uuid> result;
  for (const auto& entry : entries_) {
    if (entry.request.sessionId == sessionId) result.push_back(entry.id);
  }
  return result;
}

std::vector<platform::Uuid> ActiveInteractionRegistry::matchingIDsForAgent(
    const std::string& sessionId, const std::optional<std::string>& agentId) const {
  sequence_.check();
  std::vector<platform::Uuid> result;
  for (const auto& entry : entries_) {
    if (entry.request.sessionId == sessionId && entry.request.agentId == agentId) result.push_back(entry.id);
  }
  return result;
}

std::optional<ActiveInteractionRegistry::ToolUseMatch> ActiveInteractionRegistry::firstMatchingID(
    const std::string& sessionId, const std::string& toolUseId) const {
  sequence_.check();
  for (const auto& entry : entries_) {
    if (entry.request.sessionId != sessionId) continue;
    if (entry.request.toolUseId == toolUseId) return ToolUseMatch{entry.id, true};
    if (entry.resolvedToolUseId == toolUseId) return ToolUseMatch{entry.id, false};
  }
  return std::nullopt;
}

bool ActiveInteractionRegistry::hasActiveInteraction(const std::string& sessionId) const {
  sequence_.check();
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& entry) { return entry.request.sessionId == sessionId; });
}

void ActiveInteractionRegistry::markReleasedNativePromptPreview(const platform::Uuid& id) {
  sequence_.check();
  if (find(id) != entries_.end()) releasedNativePromptPreviews_.insert(id);
}

bool ActiveInteractionRegistry::isReleasedNativePromptPreview(const platform::Uuid& id) const {
  sequence_.check();
  return releasedNativePromptPreviews_.count(id) > 0;
}

std::vector<platform::Uuid> ActiveInteractionRegistry::deadTransportIDs() const {
  sequence_.check();
  std::vector<platform::Uuid> result;
  for (const auto& entry : entries_) {
    if (!entry.transport->isAlive() && !isReleasedNativePromptPreview(entry.id)) result.push_back(entry.id);
  }
  return result;
}

RequestInteractionState& ActiveInteractionRegistry::interactionState(const platform::Uuid& id) {
  sequence_.check();
  auto& state = interactionStates_[id];
  if (!state) state = std::make_unique<RequestInteractionState>();
  return *state;
}

void ActiveInteractionRegistry::insertAsk(PluginAskState ask) {
  sequence_.check();
  removeAsk(ask.id);
  asks_.push_back(std::move(ask));
}

std::vector<PluginAskState> ActiveInteractionRegistry::orderedAsks() const {
  sequence_.check();
  auto result = asks_;
  std::stable_sort(result.begin(), result.end(),
                   [](const auto& left, const auto& right) { return left.receivedAt < right.receivedAt; });
  return result;
}

std::optional<PluginAskState> ActiveInteractionRegistry::removeAsk(const platform::Uuid& id) {
  sequence_.check();
  const auto found = std::find_if(asks_.begin(), asks_.end(), [&](const auto& ask) { return ask.id == id; });
  if (found == asks_.end()) return std::nullopt;
  auto ask = std::move(*found);
  asks_.erase(found);
  return ask;
}

std::optional<PluginAskState> ActiveInteractionRegistry::ask(const platform::Uuid& id) const {
  sequence_.check();
  const auto found = std::find_if(asks_.begin(), asks_.end(), [&](const auto& ask) { return ask.id == id; });
  if (found == asks_.end()) return std::nullopt;
  return *found;
}

ActiveInteractionShutdownDrain ActiveInteractionRegistry::drainForShutdown() {
  sequence_.check();
  ActiveInteractionShutdownDrain drain;
  for (const auto& ask : asks_) drain.askIDs.push_back(ask.id);
  for (const auto& ask : asks_) ask.transport->cancel();
  for (const auto& entry : entries_) {
    drain.interactionIDs.push_back(entry.id);
    drain.requestIDs.push_back(entry.request.id);
  }
  // Cancelling may call back into the registry; work on taken tables.
  const auto entries = std::exchange(entries_, {});
  asks_.clear();
  releasedNativePromptPreviews_.clear();
  interactionStates_.clear();
  preToolUseCache_.clear();
  resolvedToolUseTombstones_.clear();
  // The agents that still wait ask in their own prompt instead.
  for (const auto& entry : entries) {
    if (auto* releasing = dynamic_cast<NativePromptReleasing*>(entry.transport.get()))
      releasing->releaseToNativePrompt();
    entry.transport->cancel();
  }
  return drain;
}

void ActiveInteractionRegistry::cachePreToolUse(const std::string& sessionId, const std::optional<std::string>& agentId,
                                                const std::string& toolName, const std::string& toolUseId,
                                                const std::optional<std::string>& command) {
  sequence_.check();
  if (preToolUseCache_.size() > kMaxCacheEntries) preToolUseCache_.clear();
  preToolUseCache_[preToolUseKey(sessionId, agentId, toolName, command)] = toolUseId;
  if (command && !command->empty())
    preToolUseCache_[preToolUseKey(sessionId, agentId, toolName, std::nullopt)] = toolUseId;
}

std::optional<std::string> ActiveInteractionRegistry::takeCachedToolUseId(const InteractionRequest& request) {
  sequence_.check();
  if (request.toolUseId || !request.sessionId || !request.toolName) return std::nullopt;
  std::optional<std::string> command;
  if (request.toolInput) {
    const auto found = request.toolInput->find("command");
    if (found != request.toolInput->end()) {
      if (const auto text = found->second.stringValue()) command = std::string(*text);
    }
  }
  if (auto id = take(preToolUseCache_, preToolUseKey(*request.sessionId, request.agentId, *request.toolName, command)))
    return id;
  return take(preToolUseCache_, preToolUseKey(*request.sessionId, request.agentId, *request.toolName, std::nullopt));
}

void ActiveInteractionRegistry::recordResolvedToolUseTombstone(const std::string& sessionId,
                                                               const std::string& toolUseId, platform::Date at) {
  sequence_.check();
  std::erase_if(resolvedToolUseTombstones_, [&](const auto& item) { return at - item.second > kTombstoneLifetime; });
  if (resolvedToolUseTombstones_.size() > kMaxCacheEntries) resolvedToolUseTombstones_.clear();
  resolvedToolUseTombstones_[tombstoneKey(sessionId, toolUseId)] = at;
}

bool ActiveInteractionRegistry::consumeResolvedToolUseTombstone(const std::string& sessionId,
                                                                const std::string& toolUseId, platform::Date now) {
  sequence_.check();
  const auto found = resolvedToolUseTombstones_.find(tombstoneKey(sessionId, toolUseId));
  if (found == resolvedToolUseTombstones_.end()) return false;
  const auto stampedAt = found->second;
  resolvedToolUseTombstones_.erase(found);
  return now - stampedAt <= kTombstoneLifetime;
}

}  // namespace tovix::control
