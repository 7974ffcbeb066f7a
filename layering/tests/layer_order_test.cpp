#include "layering/layer_order.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovix::layering {
namespace {

const char* const kOrder = R"(# lowest first
platform
engine       only:
hook-sender  only: platform
ui           view-kit
agents       headless
agents/pages            # a view library inside agents
store
)";

TEST(LayerOrderTest, PlacesAPathInItsNearestListedFolder) {
  const auto order = LayerOrder::parse(kOrder);
  EXPECT_EQ(order.layerOf("agents")->folder, "agents");
  EXPECT_EQ(order.layerOf("agents/monitors/tail.h")->folder, "agents");
  EXPECT_EQ(order.layerOf("agents/pages/row.h")->folder, "agents/pages");
  EXPECT_FALSE(order.layerOf("agents/pages")->headless);
  EXPECT_TRUE(order.layerOf("agents/sessions")->headless);
  EXPECT_TRUE(order.layerOf("ui/qt")->viewKit);
  EXPECT_EQ(order.layerOf("agentsx/a.h"), nullptr);
  EXPECT_EQ(order.layerOf("overlay"), nullptr);
}

TEST(LayerOrderTest, AFolderIncludesItselfAndWhatComesBeforeIt) {
  const auto order = LayerOrder::parse(kOrder);
  const struct {
    const char* from;
    const char* to;
    bool allowed;
  } cases[] = {
      {"store", "agents", true},        {"agents", "store", false},        {"agents", "agents", true},
      {"agents/pages", "ui", true},     {"agents", "agents/pages", false}, {"engine", "engine", true},
      {"engine", "platform", false},    {"hook-sender", "platform", true}, {"hook-sender", "ui", false},
      {"ui", "engine", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LayerOrder::mayInclude(*order.layerOf(c.from), *order.layerOf(c.to)), c.allowed)
        << c.from << " including " << c.to;
  }
}

TEST(LayerOrderTest, RefusesAMalformedTable) {
  for (const char* text : {"platform\nplatform\n", "platform sideways\n", "engine only: store\nstore\n"}) {
    EXPECT_THROW(LayerOrder::parse(text), std::runtime_error) << text;
  }
}

}  // namespace
}  // namespace tovix::layering
