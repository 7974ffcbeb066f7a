#include "player/one_clip_document.h"

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "player/delivery.h"
#include "player/tovix_engine.h"

namespace tovix::player {
namespace {

using nlohmann::json;

// Nothing is opened: links are judged by their text.
const std::filesystem::path kMediaFolder = "/home/user/.cache/tovix-desktop/media";

TEST(OneClipDocument, HasExactlyTheMembersOfALoopingClip) {
  const json document = json::parse(Delivery::clip("/media/wave.mp4", 2.5, true));
  EXPECT_EQ(document.size(), 4u);
  EXPECT_EQ(document["deliverySchemaVersion"], 1);
  EXPECT_EQ(document["playerContract"], 1);
  EXPECT_EQ(document["requires"], json::array());
  const json& graph = document["runtimeGraph"];
  EXPECT_EQ(graph.size(), 5u);
  EXPECT_EQ(graph["initialNode"], "clip");
  EXPECT_EQ(graph["nodes"], json::parse(R"([{"id":"clip"}])"));
  EXPECT_EQ(graph["inputs"], json::array());
  ASSERT_EQ(graph["edges"].size(), 1u);
  EXPECT_EQ(graph["edges"][0], json::parse(R"({"id":"clip","source":"clip","target":"clip","isLoop":true,
      "duration":2.5,"videos":{"hevc":"file:///media/wave.mp4"},"hasAudio":true})"));
}

TEST(OneClipDocument, ReadsBackAsOneLoopingEdge) {
  const std::filesystem::path file = kMediaFolder / "my clips" / "wävé 1.mp4";
  for (const bool voiced : {true, false}) {
    const std::string document = Delivery::clip(file, 1.75, voiced);
    const Delivery delivery(document, LinkTrust::madeHere(kMediaFolder));
    ASSERT_EQ(delivery.edges.size(), 1u);
    Delivery::Edge expected;
    expected.source = "clip";
    expected.target = "clip";
    expected.isLoop = true;
    expected.file = "file://" + kMediaFolder.string() + "/my%20clips/w%C3%A4v%C3%A9%201.mp4";
    expected.hasAudio = voiced;
    expected.duration = 1.75;
    EXPECT_EQ(delivery.edges.at("clip"), expected);
    EXPECT_TRUE(delivery.stills.empty());
    EXPECT_TRUE(delivery.autoPlay);
    EXPECT_FALSE(delivery.expiresAt);
    for (const std::optional<double> pixels : {std::optional<double>(), std::optional<double>(4096)}) {
      EXPECT_EQ(delivery.file("clip", pixels), (Delivery::FileChoice{*expected.file, "clip"}));
    }
  }
}

TEST(OneClipDocument, FilesOutsideTheTrustedFolderAreRefused) {
  const std::string document = Delivery::clip("/etc/wave.mp4", 1, false);
  EXPECT_EQ(Delivery(document, LinkTrust::madeHere(kMediaFolder)).file("clip", std::nullopt), std::nullopt);
  EXPECT_EQ(Delivery(document, LinkTrust::delivered()).file("clip", std::nullopt), std::nullopt);
}

TEST(OneClipDocument, TheEngineAcceptsIt) {
  TovixEngine engine(Delivery::clip("/media/wave.mp4", 2.5, false));
  engine.start(0);
  EXPECT_EQ(engine.state().pose, "clip");
}

TEST(OneClipDocument, ClipsOfEqualLengthAreTheSameRelease) {
  EXPECT_EQ(Delivery::shapeOf(Delivery::clip("/media/a.mp4", 2, true)),
            Delivery::shapeOf(Delivery::clip("/other/b.mp4", 2, true)));
  EXPECT_NE(Delivery::shapeOf(Delivery::clip("/media/a.mp4", 2, true)),
            Delivery::shapeOf(Delivery::clip("/media/a.mp4", 3, true)));
}

TEST(OneClipDocument, UnwritableClipsGiveNoDocument) {
  EXPECT_EQ(Delivery::clip("relative.mp4", 1, false), "");
  EXPECT_EQ(Delivery::clip("/media/a.mp4", std::numeric_limits<double>::infinity(), false), "");
  EXPECT_EQ(Delivery::clip("/media/a.mp4", std::numeric_limits<double>::quiet_NaN(), false), "");
}

}  // namespace
}  // namespace tovix::player
