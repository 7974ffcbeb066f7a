#include "apps/model/tovix_app_reaction_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovix::apps {
namespace {

TEST(TovixAppReactionCatalogTest, InteractiveAgentIsAttentionFollowedByTheLifecycle) {
  const auto& interactive = TovixAppReactionCatalog::interactiveAgent();
  std::vector<std::string> inputs;
  std::vector<TovixAppRequestLifetime> lifetimes;
  for (const auto& reaction : interactive) {
    inputs.push_back(reaction.input);
    lifetimes.push_back(*reaction.lifetime);
  }
  using enum TovixAppRequestLifetime;
  EXPECT_EQ(inputs, (std::vector<std::string>{"behavior::attention", "behavior::working", "behavior::waiting",
                                              "behavior::celebrate", "behavior::error"}));
  EXPECT_EQ(lifetimes, (std::vector<TovixAppRequestLifetime>{held, held, held, pulse, pulse}));
  EXPECT_EQ(std::vector(interactive.begin() + 1, interactive.end()), TovixAppReactionCatalog::agentLifecycle());
  EXPECT_EQ(interactive[0].when, "When your response is needed");
  EXPECT_EQ(interactive[4].guidance, "Brief concern that communicates failure without creating panic.");
}

TEST(TovixAppReactionCatalogTest, DeclarationsEncodeWithoutRespondsTo) {
  for (const auto& reaction : TovixAppReactionCatalog::interactiveAgent()) {
    SCOPED_TRACE(reaction.input);
    const auto json = reaction.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"input", "lifetime", "when", "guidance"}));
  }
}

}  // namespace
}  // namespace tovix::apps
