#include "apps/model/tovix_app_reaction_catalog.h"

namespace tovix::apps::TovixAppReactionCatalog {
namespace {

TovixAppReactionDeclaration reaction(std::string input, TovixAppRequestLifetime lifetime, std::string when,
                                     std::string guidance) {
  return {.input = std::move(input), .lifetime = lifetime, .when = std::move(when), .guidance = std::move(guidance)};
}

}  // namespace

const std::vector<TovixAppReactionDeclaration>& agentLifecycle() {
  using enum TovixAppRequestLifetime;
  static const std::vector<TovixAppReactionDeclaration> list = {
      reaction("behavior::working", held, "While the agent is working",
               "Sustained, readable activity that feels productive rather than frantic."),
      reaction("behavior::waiting", held, "While the agent is compacting or waiting",
               "Patient anticipation with less energy than active work."),
      reaction("behavior::celebrate", pulse, "When work finishes successfully", "A short, satisfying completion beat."),
      reaction("behavior::error", pulse, "When work fails",
               "Brief concern that communicates failure without creating panic."),
  };
  return list;
}

const std::vector<TovixAppReactionDeclaration>& interactiveAgent() {
  static const std::vector<TovixAppReactionDeclaration> list = [] {
    std::vector<TovixAppReactionDeclaration> reactions = {
        reaction("behavior::attention", TovixAppRequestLifetime::held, "When your response is needed",
                 "Noticeable but gentle, inviting the user to respond.")};
    const auto& lifecycle = agentLifecycle();
    reactions.insert(reactions.end(), lifecycle.begin(), lifecycle.end());
    return reactions;
  }();
  return list;
}

}  // namespace tovix::apps::TovixAppReactionCatalog
