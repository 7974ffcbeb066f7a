#include "player/release_shape.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovix::player {
namespace {

using nlohmann::json;

json document(const std::string& link, json release = {{"id", "rel-1"}, {"name", "Wave"}}) {
  return {{"deliverySchemaVersion", 1},
          {"release", std::move(release)},
          {"runtimeGraph",
           {{"nodes", json::array({{{"id", "idle"}, {"transparentThumbnailUrl", link}}})},
            {"edges",
             json::array({{{"id", "loop"}, {"duration", 2}, {"videos", {{"av1", link}}}, {"sound", {{"url", link}}}}})},
            {"inputs", json::array({{{"name", "x"}}})}}}};
}

std::optional<std::string> shapeOf(const json& value) { return releaseShape(value.dump()); }

TEST(ReleaseShape, LinksOfAnyLinkSchemeDoNotMatter) {
  const auto reference = shapeOf(document("https://cdn.example.com/a?sig=1"));
  ASSERT_TRUE(reference);
  for (const char* link : {"https://cdn.example.com/a?sig=2", "http://other.example.com/b", "HTTPS://X/y",
                           "blob:abc", "data:video/mp4;base64,AAAA", "FILE:///tmp/a.mp4", "https:"}) {
    EXPECT_EQ(shapeOf(document(link)), reference) << link;
  }
  for (const char* notLink : {"ftp://cdn.example.com/a", "see https://cdn.example.com/a", "clip.mp4"}) {
    EXPECT_NE(shapeOf(document(notLink)), reference) << notLink;
  }
}

TEST(ReleaseShape, ReleaseIdentityIsTheIdAlone) {
  const auto reference = shapeOf(document("x"));
  EXPECT_EQ(shapeOf(document("x", {{"id", "rel-1"}, {"name", "Other"}, {"date", 3}})), reference);
  EXPECT_NE(shapeOf(document("x", {{"id", "rel-2"}})), reference);
  EXPECT_NE(shapeOf(document("x", {{"id", 1}})), reference);

  const auto anonymous = shapeOf(document("x", "rel-1"));
  json withoutRelease = document("x");
  withoutRelease.erase("release");
  EXPECT_EQ(shapeOf(withoutRelease), anonymous);
  EXPECT_EQ(shapeOf(document("x", {{"name", "no id"}})), anonymous);
}

TEST(ReleaseShape, AnyOtherGraphChangeMatters) {
  const auto reference = shapeOf(document("https://a"));
  const std::vector<std::pair<const char*, json::json_pointer>> changes = {
      {"duration", json::json_pointer("/runtimeGraph/edges/0/duration")},
      {"input name", json::json_pointer("/runtimeGraph/inputs/0/name")},
      {"node id", json::json_pointer("/runtimeGraph/nodes/0/id")},
  };
  for (const auto& [name, pointer] : changes) {
    json changed = document("https://a");
    changed[pointer] = "changed";
    EXPECT_NE(shapeOf(changed), reference) << name;
  }
  json added = document("https://a");
  added["runtimeGraph"]["nodes"].push_back({{"id", "walk"}});
  EXPECT_NE(shapeOf(added), reference);
  json otherVersion = document("https://a");
  otherVersion["deliverySchemaVersion"] = 2;
  otherVersion["deliveryAccess"] = {{"urlMode", "signed"}};
  EXPECT_EQ(shapeOf(otherVersion), reference);
}

TEST(ReleaseShape, MemberOrderDoesNotMatter) {
  EXPECT_EQ(releaseShape(R"({"runtimeGraph":{"b":1,"a":{"y":2,"x":"https://q"}},"release":{"id":"r"}})"),
            releaseShape(R"({"release":{"id":"r"},"runtimeGraph":{"a":{"x":"data:z","y":2},"b":1}})"));
}

TEST(ReleaseShape, OnlyJsonObjectsHaveAShape) {
  for (const char* text : {"[1, 2]", "not json", "", "\"text\"", "{\"runtimeGraph\": }"}) {
    EXPECT_EQ(releaseShape(text), std::nullopt) << text;
  }
  EXPECT_EQ(releaseShape("{}"), "[null,null]");
}

}  // namespace
}  // namespace tovix::player
