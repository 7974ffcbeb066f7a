#include "mascot/media/dev_mascot_install_request.h"

#include <gtest/gtest.h>

#include "platform/json_reader.h"

namespace tovix::mascot {
namespace {

using nlohmann::json;

const json kConfig = {{"version", "1"},     {"name", "Pip"}, {"initialNode", "idle"},
                      {"autoPlay", true},   {"nodes", {{{"id", "idle"}, {"name", "Idle"}}}},
                      {"edges", json::array()}};

TEST(DevMascotInstallRequestTest, ReadsAndWritesBackWhatWasGiven) {
  const json bodies[] = {
      {{"config", kConfig}},
      {{"config", kConfig}, {"slug", "pip-dev"}, {"activate", false}},
      {{"config", kConfig}, {"activate", true}},
  };
  for (const auto& body : bodies) {
    const auto request = DevMascotInstallRequest::fromJson(body);
    EXPECT_EQ(request.toJson(), body);
    EXPECT_EQ(request.activates(), body.value("activate", true)) << body.dump();
  }
  const auto configOnly = DevMascotInstallRequest::fromJson({{"config", kConfig}, {"slug", nullptr}, {"extra", 1}});
  EXPECT_EQ(configOnly.slug, std::nullopt);
  EXPECT_EQ(configOnly.activate, std::nullopt);
  EXPECT_EQ(configOnly.config.name, "Pip");
}

TEST(DevMascotInstallRequestTest, RefusesBodiesWithoutAReadableConfigOrWithWrongTypes) {
  json withoutNodes = kConfig;
  withoutNodes.erase("nodes");
  const json bodies[] = {
      json::object(),
      {{"config", nullptr}},
      {{"config", "Pip"}},
      {{"config", withoutNodes}},
      {{"config", kConfig}, {"activate", "no"}},
      {{"config", kConfig}, {"slug", 7}},
      json::array(),
  };
  for (const auto& body : bodies) {
    EXPECT_THROW(DevMascotInstallRequest::fromJson(body), platform::DecodingError) << body.dump();
  }
}

TEST(DevMascotRemoveRequestTest, ReadsAndWritesBackWhatWasGiven) {
  const std::pair<json, DevMascotRemoveRequest> cases[] = {
      {json::object(), {}},
      {{{"slug", "pip-dev"}}, {"pip-dev", std::nullopt}},
      {{{"name", "Pip"}}, {std::nullopt, "Pip"}},
      {{{"slug", "pip-dev"}, {"name", "Pip"}}, {"pip-dev", "Pip"}},
  };
  for (const auto& [body, expected] : cases) {
    EXPECT_EQ(DevMascotRemoveRequest::fromJson(body), expected) << body.dump();
    EXPECT_EQ(expected.toJson(), body);
  }
  for (const json& body : {json{{"slug", 1}}, json{{"name", false}}, json("pip")}) {
    EXPECT_THROW(DevMascotRemoveRequest::fromJson(body), platform::DecodingError) << body.dump();
  }
}

}  // namespace
}  // namespace tovix::mascot
