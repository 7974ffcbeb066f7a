#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "control/interactions/active_interaction.h"
#include "control/interactions/interaction_admission.h"
#include "control/interactions/plugin_ask_interaction.h"
#include "control/interactions/request_interaction_state.h"
#include "platform/clock.h"
#include "platform/sequence_checker.h"

namespace tovix::control {

// What was open when the registry was emptied at once.
struct ActiveInteractionShutdownDrain {
  std::vector<platform::Uuid> askIDs;
  std::vector<platform::Uuid> interactionIDs;
  // The request ids of the interactions, in the order of `interactionIDs`.
  std::vector<platform::Uuid> requestIDs;
};

// The interactions open right now, in the order they were added, with their
// card states, the open plugin asks, and the bookkeeping that keeps repeats
// of a tool call away: tool-use ids announced before their permission
// request, and tool calls resolved before their request arrived (tombstones,
// kept 3 s). Main thread only.
class ActiveInteractionRegistry {
 public:
  struct ToolUseMatch {
    platform::Uuid id;
    // True when the request's own tool-use id matched, false when the id it
    // was admitted under did.
    bool matchedEventToolUseId = false;
  };

  void insert(const platform::Uuid& id, InteractionRequest request, std::shared_ptr<ResponseTransport> transport,
              std::optional<std::string> resolvedToolUseId,
              std::shared_ptr<InteractionResponseHandling> responseHandler);
  std::optional<ActiveInteraction> entry(const platform::Uuid& id) const;
  void removeRuntimeState(const platform::Uuid& id);
  std::size_t count() const { return entries_.size(); }
  bool hasTransport(const platform::Uuid& id) const { return find(id) != entries_.end(); }

  std::vector<ActiveInteractionSnapshot> snapshots() const;
  // A request without a session id never matches.
  std::vector<platform::Uuid> matchingIDsForSession(const std::string& sessionId) const;
  // An absent agent id matches only an absent one.
  std::vector<platform::Uuid> matchingIDsForAgent(const std::string& sessionId,
                                                  const std::optional<std::string>& agentId) const;
  std::optional<ToolUseMatch> firstMatchingID(const std::string& sessionId, const std::string& toolUseId) const;
  bool hasActiveInteraction(const std::string& sessionId) const;

  // The card stays as a preview of the agent's own prompt; its closed channel
  // no longer counts as dead.
  void markReleasedNativePromptPreview(const platform::Uuid& id);
  bool isReleasedNativePromptPreview(const platform::Uuid& id) const;
  std::vector<platform::Uuid> deadTransportIDs() const;

  // The card state of an open interaction, made on first use; the same
  // object until the interaction leaves.
  RequestInteractionState& interactionState(const platform::Uuid& id);

  // Asks come from their own source; the registry only keeps them open.
  void insertAsk(PluginAskState ask);
  // Oldest first; asks received at the same time keep the order they came in.
  std::vector<PluginAskState> orderedAsks() const;
  std::optional<PluginAskState> removeAsk(const platform::Uuid& id);
  std::optional<PluginAskState> ask(const platform::Uuid& id) const;

  // Closes the channel of every ask, and hands every interaction back to the
  // agent's own prompt where its channel can, without calling any handler;
  // then empties every table.
  ActiveInteractionShutdownDrain drainForShutdown();

  void cachePreToolUse(const std::string& sessionId, const std::optional<std::string>& agentId,
                       const std::string& toolName, const std::string& toolUseId,
                       const std::optional<std::string>& command);
  // Only for a request without its own tool-use id but with a session and a
  // tool; what it hands out leaves the cache.
  std::optional<std::string> takeCachedToolUseId(const InteractionRequest& request);

  void recordResolvedToolUseTombstone(const std::string& sessionId, const std::string& toolUseId, platform::Date at);
  // Removes the tombstone; true when it was at most 3 s old.
  bool consumeResolvedToolUseTombstone(const std::string& sessionId, const std::string& toolUseId,
                                       platform::Date now);

 private:
  std::vector<ActiveInteraction>::const_iterator find(const platform::Uuid& id) const;

  std::vector<ActiveInteraction> entries_;
  std::set<platform::Uuid> releasedNativePromptPreviews_;
  std::map<platform::Uuid, std::unique_ptr<RequestInteractionState>> interactionStates_;
  std::vector<PluginAskState> asks_;
  std::map<std::string, std::string> preToolUseCache_;
  std::map<std::string, platform::Date> resolvedToolUseTombstones_;
  platform::SequenceChecker sequence_{"ActiveInteractionRegistry"};
};

}  // namespace tovix::control
