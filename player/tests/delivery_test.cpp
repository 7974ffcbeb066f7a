#include "player/delivery.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/json_reader.h"

namespace tovix::player {
namespace {

using nlohmann::json;

const LinkTrust kDelivered = LinkTrust::delivered();

// A delivery document around one graph, with the engine's keys the player ignores.
json documentWith(json edges, json nodes = json::array(), json extra = json::object()) {
  json document = {
      {"deliverySchemaVersion", 1},
      {"playerContract", 1},
      {"requires", json::array()},
      {"runtimeGraph", {{"initialNode", "idle"}, {"nodes", std::move(nodes)}, {"edges", std::move(edges)}}}};
  document.update(extra);
  return document;
}

Delivery read(const json& document) { return Delivery(document.dump(), kDelivered); }

Delivery::Edge readEdge(const json& edge) {
  json withId = edge;
  withId["id"] = "e";
  return read(documentWith(json::array({withId}))).edges.at("e");
}

TEST(Delivery, RefusesDocumentsWithoutTheRequiredStructure) {
  const json good = documentWith(json::array(), json::array());
  const std::string cases[] = {
      "not json",
      "[1]",
      json::object().dump(),
      json{{"runtimeGraph", nullptr}}.dump(),
      json{{"runtimeGraph", "graph"}}.dump(),
      json{{"runtimeGraph", {{"nodes", json::array()}}}}.dump(),
      json{{"runtimeGraph", {{"nodes", json::array()}, {"edges", json::object()}}}}.dump(),
      json{{"runtimeGraph", {{"nodes", nullptr}, {"edges", json::array()}}}}.dump(),
      documentWith(json::array({"edge"})).dump(),
      documentWith(json::array({{{"source", "a"}}})).dump(),
      documentWith(json::array(), json::array({{{"id", 4}}})).dump(),
      documentWith(json::array(), json::array({json::array()})).dump(),
  };
  for (const std::string& text : cases) {
    EXPECT_THROW(Delivery(text, kDelivered), platform::DecodingError) << text;
  }
  EXPECT_NO_THROW(read(good));
}

TEST(Delivery, EmptyGraphHasDefaults) {
  const Delivery delivery = read(documentWith(json::array(), json::array()));
  EXPECT_TRUE(delivery.edges.empty());
  EXPECT_TRUE(delivery.stills.empty());
  EXPECT_TRUE(delivery.autoPlay);
  EXPECT_FALSE(delivery.expiresAt);
  EXPECT_TRUE(delivery.shape);
}

TEST(Delivery, AutoPlayIsTrueUnlessFalse) {
  const std::pair<json, bool> cases[] = {
      {false, false}, {true, true}, {"false", true}, {0, true}, {nullptr, true},
  };
  for (const auto& [value, expected] : cases) {
    json document = documentWith(json::array());
    document["runtimeGraph"]["autoPlay"] = value;
    EXPECT_EQ(read(document).autoPlay, expected) << value;
  }
}

TEST(Delivery, UnusableScalarsTakeTheirDefaults) {
  const Delivery::Edge edge = readEdge({{"source", 3}, {"target", "walk"}, {"isLoop", "yes"}, {"duration", "2"},
                                        {"hasAudio", 1}, {"videos", "none"}, {"sound", nullptr}});
  EXPECT_EQ(edge.source, std::nullopt);
  EXPECT_EQ(edge.target, "walk");
  EXPECT_FALSE(edge.isLoop);
  EXPECT_FALSE(edge.hasAudio);
  EXPECT_EQ(edge.duration, 0);
  EXPECT_EQ(edge.file, std::nullopt);
  EXPECT_EQ(edge.sound, std::nullopt);

  const Delivery::Edge given = readEdge({{"source", "idle"}, {"isLoop", true}, {"duration", 1.25}, {"hasAudio", true}});
  EXPECT_EQ(given.source, "idle");
  EXPECT_TRUE(given.isLoop);
  EXPECT_TRUE(given.hasAudio);
  EXPECT_EQ(given.duration, 1.25);
}

TEST(Delivery, EdgesWithoutVideosHaveNoFile) {
  for (const json& videos : {json("clip.mp4"), json(nullptr), json(42)}) {
    json document = documentWith(json::array({{{"id", "e"}, {"videos", videos}}, {{"id", "bare"}}}));
    const Delivery delivery = read(document);
    EXPECT_EQ(delivery.file("e", 512.0), std::nullopt) << videos;
    EXPECT_EQ(delivery.file("bare", std::nullopt), std::nullopt);
    EXPECT_EQ(delivery.file("unknown", std::nullopt), std::nullopt);
  }
}

TEST(Delivery, CodecVariantsAndMainFile) {
  const std::string a = "https://cdn.example.com/a";
  struct Case {
    const char* name;
    json videos;
    Delivery::Codec codec;
    std::optional<std::string> file;
    std::vector<Delivery::Variant> variants;
  } cases[] = {
      {"hevc variants, bad keys and values dropped, sorted",
       {{"hevc", a + "/main"},
        {"variants",
         {{"512", {{"hevc", a + "/512"}}},
          {"256", {{"hevc", a + "/256"}}},
          {"big", {{"hevc", a + "/big"}}},
          {"1024", 7},
          {" 64", {{"hevc", a + "/64"}}},
          {"99999999999999999999", {{"hevc", a + "/huge"}}},
          {"128", {{"hevc", ""}}}}}},
       Delivery::Codec::hevc,
       a + "/main",
       {{256, a + "/256"}, {512, a + "/512"}}},
      {"one av1 variant makes the edge av1, hevc is no fallback",
       {{"hevc", a + "/main"}, {"variants", {{"512", {{"av1", a + "/512.av1"}}}}}},
       Delivery::Codec::av1,
       std::nullopt,
       {{512, a + "/512.av1"}}},
      {"an av1 variant under an unusable key still decides the codec",
       {{"hevc", a + "/main"}, {"variants", {{"large", {{"av1", a + "/l"}}}, {"256", {{"hevc", a + "/256"}}}}}},
       Delivery::Codec::av1,
       std::nullopt,
       {}},
      {"signed sizes parse",
       {{"av1", a + "/main"}, {"variants", {{"+300", {{"av1", a + "/300"}}}, {"-1", {{"av1", a + "/neg"}}}}}},
       Delivery::Codec::av1,
       a + "/main",
       {{-1, a + "/neg"}, {300, a + "/300"}}},
      {"variants given as a list are none",
       {{"av1", a + "/main"}, {"variants", json::array({1})}},
       Delivery::Codec::av1,
       a + "/main",
       {}},
  };
  for (const Case& c : cases) {
    const Delivery::Edge edge = readEdge({{"videos", c.videos}});
    EXPECT_EQ(edge.codec, c.codec) << c.name;
    EXPECT_EQ(edge.file, c.file) << c.name;
    EXPECT_EQ(edge.variants, c.variants) << c.name;
  }
}

TEST(Delivery, FileForDisplaySize) {
  const std::string a = "https://cdn.example.com/";
  const json variants = {{"256", {{"av1", a + "256"}}}, {"512", {{"av1", a + "512"}}}};
  const Delivery delivery = read(documentWith(json::array({
      {{"id", "wave"}, {"videos", {{"av1", a + "main"}, {"variants", variants}}}},
      {{"id", "nomain"}, {"videos", {{"variants", variants}}}},
  })));
  using F = Delivery::FileChoice;
  const struct {
    const char* edge;
    std::optional<double> pixels;
    F expected;
  } cases[] = {
      {"wave", 100, F{a + "256", "wave@256"}}, {"wave", 300, F{a + "512", "wave@512"}},
      {"wave", 512, F{a + "512", "wave@512"}}, {"wave", 600, F{a + "main", "wave"}},
      {"wave", std::nullopt, F{a + "main", "wave"}}, {"nomain", 600, F{a + "512", "nomain@512"}},
      {"nomain", std::nullopt, F{a + "512", "nomain@512"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(delivery.file(c.edge, c.pixels), c.expected) << c.edge << " " << c.pixels.value_or(-1);
  }
}

TEST(Delivery, Sounds) {
  const std::string url = "https://cdn.example.com/s.m4a";
  const struct {
    json sound;
    std::optional<Delivery::Sound> expected;
  } cases[] = {
      {{{"url", url}}, Delivery::Sound{url, 1.0, false}},
      {{{"url", url}, {"volume", 0.4}, {"loop", true}}, Delivery::Sound{url, 0.4, true}},
      {{{"url", url}, {"volume", 2.5}}, Delivery::Sound{url, 1.0, false}},
      {{{"url", url}, {"volume", -1}, {"loop", "yes"}}, Delivery::Sound{url, 0.0, false}},
      {{{"url", url}, {"volume", "loud"}}, Delivery::Sound{url, 1.0, false}},
      {{{"volume", 0.5}}, std::nullopt},
      {{{"url", ""}}, std::nullopt},
      {"s.m4a", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(readEdge({{"sound", c.sound}}).sound, c.expected) << c.sound;
}

TEST(Delivery, MovementIsPassedThroughAsATree) {
  EXPECT_EQ(readEdge({{"movement", nullptr}}).movement, std::nullopt);
  const auto movement = readEdge({{"movement", json::array({1, nullptr, {{"jump", true}}})}}).movement;
  ASSERT_TRUE(movement);
  const TovixJSON expected(TovixJSON::Array{
      TovixJSON(1.0), TovixJSON(), TovixJSON(TovixJSON::Object{{"jump", TovixJSON(true)}})});
  EXPECT_EQ(*movement, expected);
  EXPECT_NE(*movement, TovixJSON(TovixJSON::Array{TovixJSON(true), TovixJSON(), TovixJSON()}));
  EXPECT_EQ(TovixJSON::read(json::parse(R"({"a":1,"b":[false,"x"]})")),
            TovixJSON::read(json::parse(R"({"b":[false,"x"],"a":1.0})")));
}

TEST(Delivery, RepeatedIdsLetTheLaterEntryDecide) {
  const std::string still = "https://cdn.example.com/idle.png";
  const Delivery delivery = read(documentWith(
      json::array({{{"id", "e"}, {"duration", 1}}, {{"id", "e"}, {"duration", 2}}}),
      json::array({{{"id", "idle"}, {"transparentThumbnailUrl", still}},
                   {{"id", "idle"}},
                   {{"id", "walk"}, {"transparentThumbnailUrl", ""}},
                   {{"id", "run"}, {"transparentThumbnailUrl", still}}})));
  EXPECT_EQ(delivery.edges.size(), 1u);
  EXPECT_EQ(delivery.edges.at("e").duration, 2);
  EXPECT_EQ(delivery.stills, (std::map<std::string, std::string>{{"run", still}}));
}

TEST(Delivery, ExpiryOnlyForSignedLinksWithADateTime) {
  const std::pair<json, std::optional<platform::Date>> cases[] = {
      {{{"urlMode", "signed"}, {"signedUrlExpiresAt", "2026-01-01T00:00:00Z"}}, 1767225600.0},
      {{{"urlMode", "signed"}, {"signedUrlExpiresAt", "2026-01-01T01:00:00.500+01:00"}}, 1767225600.5},
      {{{"urlMode", "Signed"}, {"signedUrlExpiresAt", "2026-01-01T00:00:00Z"}}, std::nullopt},
      {{{"urlMode", "public"}, {"signedUrlExpiresAt", "2026-01-01T00:00:00Z"}}, std::nullopt},
      {{{"urlMode", "signed"}, {"signedUrlExpiresAt", "2026-01-01"}}, std::nullopt},
      {{{"urlMode", "signed"}, {"signedUrlExpiresAt", 1767225600}}, std::nullopt},
      {{{"urlMode", "signed"}}, std::nullopt},
      {"signed", std::nullopt},
  };
  for (const auto& [access, expected] : cases) {
    EXPECT_EQ(read(documentWith(json::array(), json::array(), {{"deliveryAccess", access}})).expiresAt, expected)
        << access;
  }
}

TEST(Delivery, RefusedLinksCountAsAbsent) {
  const Delivery::Edge edge = readEdge({{"videos",
                                         {{"av1", "http://cdn.example.com/main"},
                                          {"variants", {{"256", {{"av1", "file:///tmp/256"}}},
                                                        {"512", {{"av1", "https://cdn.example.com/512"}}}}}}},
                                        {"sound", {{"url", "ftp://cdn.example.com/s"}}}});
  EXPECT_EQ(edge.codec, Delivery::Codec::av1);
  EXPECT_EQ(edge.file, std::nullopt);
  EXPECT_EQ(edge.variants, (std::vector<Delivery::Variant>{{512, "https://cdn.example.com/512"}}));
  EXPECT_EQ(edge.sound, std::nullopt);
  const Delivery delivery = read(documentWith(
      json::array(), json::array({{{"id", "idle"}, {"transparentThumbnailUrl", "file:///etc/passwd"}}})));
  EXPECT_TRUE(delivery.stills.empty());
}

TEST(Delivery, TakeLinksAdoptsRenewedLinksOnly) {
  const auto document = [](const std::string& host, bool withSound, bool signedLinks) {
    json edges = json::array({
        {{"id", "wave"}, {"duration", 2}, {"videos", {{"av1", host + "/wave"}}}},
        {{"id", "idle"}, {"videos", {{"av1", host + "/idle"}}}},
    });
    if (withSound) edges[0]["sound"] = {{"url", host + "/wave.m4a"}};
    json access = signedLinks ? json{{"urlMode", "signed"}, {"signedUrlExpiresAt", "2026-01-01T00:00:00Z"}}
                              : json{{"urlMode", "public"}};
    return documentWith(edges, json::array({{{"id", "rest"}, {"transparentThumbnailUrl", host + "/rest.png"}}}),
                        {{"deliveryAccess", access}});
  };
  Delivery current = read(document("https://old.example.com", true, true));
  json renewedDocument = document("https://new.example.com", false, false);
  renewedDocument["runtimeGraph"]["edges"].erase(1);
  renewedDocument["runtimeGraph"]["edges"][0]["duration"] = 9;
  renewedDocument["runtimeGraph"]["nodes"].push_back(
      {{"id", "walk"}, {"transparentThumbnailUrl", "https://new.example.com/walk.png"}});
  renewedDocument["runtimeGraph"]["autoPlay"] = false;
  const Delivery renewed = read(renewedDocument);

  current.takeLinks(renewed);
  EXPECT_EQ(current.edges.at("wave").file, "https://new.example.com/wave");
  EXPECT_EQ(current.edges.at("wave").sound, std::nullopt);
  EXPECT_EQ(current.edges.at("wave").duration, 2);
  EXPECT_EQ(current.edges.at("idle").file, "https://old.example.com/idle");
  EXPECT_EQ(current.stills, (std::map<std::string, std::string>{{"rest", "https://new.example.com/rest.png"},
                                                                {"walk", "https://new.example.com/walk.png"}}));
  EXPECT_EQ(current.expiresAt, std::nullopt);
  EXPECT_TRUE(current.autoPlay);
  EXPECT_EQ(current.shape, read(document("https://old.example.com", true, true)).shape);
}

TEST(Delivery, SameReleaseComparesShapes) {
  const auto document = [](const std::string& link, int duration) {
    return documentWith(json::array({{{"id", "e"}, {"duration", duration}, {"videos", {{"av1", link}}}}}),
                        json::array(), {{"release", {{"id", "r1"}}}});
  };
  const Delivery a = read(document("https://a.example.com/e.mp4?sig=1", 1));
  EXPECT_TRUE(a.sameRelease(a));
  EXPECT_TRUE(a.sameRelease(read(document("https://b.example.com/e.mp4?sig=2", 1))));
  EXPECT_FALSE(a.sameRelease(read(document("https://a.example.com/e.mp4?sig=1", 2))));
  Delivery shapeless = a;
  shapeless.shape.reset();
  EXPECT_FALSE(shapeless.sameRelease(shapeless));
  EXPECT_FALSE(a.sameRelease(shapeless));
}

}  // namespace
}  // namespace tovix::player
