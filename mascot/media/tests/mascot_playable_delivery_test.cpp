#include <gtest/gtest.h>

#include "mascot/media/mascot_delivery_fingerprint.h"
#include "mascot/media/mascot_delivery_upgrades.h"
#include "mascot/media/mascot_playable_delivery.h"
#include "platform/clock.h"
#include "platform/testing/temp_folder.h"

namespace tovix::mascot {
namespace {

TovixAnimationConfig clipConfig(std::string name, std::string clip = "https://media.example/loop.mp4") {
  TovixAnimationConfig made;
  made.version = "1";
  made.name = std::move(name);
  made.initialNode = "idle";
  made.nodes = {{"idle", "Idle"}};
  TovixAnimationEdge loop;
  loop.id = "loop";
  loop.source = loop.target = "idle";
  loop.isLoop = true;
  loop.videos.hevc = std::move(clip);
  loop.conditions = std::vector<TovixAnimationCondition>{{"loopCount", ">=", 2.0}};
  made.edges = {loop};
  return made;
}

class MascotPlayableDeliveryTest : public ::testing::Test {
 protected:
  platform::testing::TempFolder temp;
  platform::ManualClock clock;
  MascotDeliveryLibrary library{temp / "deliveries", clock};
};

TEST_F(MascotPlayableDeliveryTest, ASavedDeliveryOfTheConfigurationIsPlayedElseTheConfigurationWrapped) {
  const std::string delivery = R"({"release":{"id":"r1"},"runtimeGraph":{"name":"Delivered","edges":[]}})";
  const auto source = MascotDeliverySource::marketplace("cat", "listing-1");
  struct Case {
    const char* name;
    std::optional<std::string> saved;
    std::optional<MascotDeliverySource> source;
    bool delivered;
    std::string key;
  };
  const std::vector<Case> cases = {
      {"nothing saved", std::nullopt, std::nullopt, false, "config:Cat"},
      {"saved with its source", delivery, source, true, "marketplace:listing-1"},
      {"saved without a source", delivery, std::nullopt, true, "config:Cat"},
      {"saved text without a graph", R"({"release":{"id":"r1"}})", source, false, "config:Cat"},
  };
  for (const auto& [name, saved, savedSource, delivered, key] : cases) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(library.folder());
    if (saved) library.save(*saved, clipConfig("Cat"), savedSource);
    // A re-signed link does not change which delivery is found.
    const auto playable =
        MascotPlayableDelivery::resolve(clipConfig("Cat", "https://media.example/loop.mp4?sig=2"), library);

    EXPECT_EQ(playable.mascotKey, key);
    EXPECT_EQ(playable.source, delivered ? savedSource : std::nullopt);
    EXPECT_EQ(playable.config.edges[0].conditions->at(0).input, "node::loopCount");
    EXPECT_EQ(playable.document.root.value("tovixMacWrapped", false), !delivered);
    auto expected =
        delivered ? *MascotDeliveryDocument::read(*saved) : MascotDeliveryDocument::wrapping(playable.config);
    applyMacUpgrades(expected);
    EXPECT_EQ(playable.document.root, expected.root);
  }
}

TEST_F(MascotPlayableDeliveryTest, ConfigurationsWithoutASourceAreKnownByName) {
  EXPECT_EQ(MascotPlayableDelivery::resolve(clipConfig("Cat"), library).mascotKey,
            MascotPlayableDelivery::resolve(clipConfig("Cat", "https://media.example/other.mp4"), library).mascotKey);
  EXPECT_EQ(MascotPlayableDelivery::resolve(clipConfig("Dog"), library).mascotKey, "config:Dog");
}

}  // namespace
}  // namespace tovix::mascot
