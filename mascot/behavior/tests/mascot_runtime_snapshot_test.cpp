#include <gtest/gtest.h>

#include "mascot/behavior/mascot_runtime_snapshot.h"
#include "platform/json_reader.h"

namespace tovix::mascot {
namespace {

MascotRuntimeSnapshot pim() {
  return {.id = "rt-1",
          .mascotId = "m-1",
          .name = "Pim",
          .origin = "builtIn",
          .slug = "pim",
          .graphVersion = "7",
          .initialNode = "idle",
          .inputNames = {"behavior::working"},
          .behaviors = {"working"},
          .actions = {"wave"}};
}

TEST(MascotRuntimeSnapshot, EncodesInFieldOrderWithoutAbsentOptionals) {
  EXPECT_EQ(encodeMascotRuntimeSnapshot(pim()).dump(),
            R"({"id":"rt-1","mascotId":"m-1","name":"Pim","origin":"builtIn","slug":"pim","graphVersion":"7",)"
            R"("initialNode":"idle","inputNames":["behavior::working"],"behaviors":["working"],"actions":["wave"]})");
  const auto json = nlohmann::json::parse(encodeMascotRuntimeSnapshot(pim()).dump());
  EXPECT_EQ(decodeMascotRuntimeSnapshot(json), pim());
}

TEST(MascotRuntimeSnapshot, DecodingNeedsEveryRequiredKey) {
  auto json = nlohmann::json::parse(encodeMascotRuntimeSnapshot(pim()).dump());
  json["listingId"] = nullptr;
  json["unknown"] = 1;
  EXPECT_EQ(decodeMascotRuntimeSnapshot(json).listingId, std::nullopt);

  for (const char* key :
       {"id", "name", "origin", "graphVersion", "initialNode", "inputNames", "behaviors", "actions"}) {
    auto missing = json;
    missing.erase(key);
    try {
      decodeMascotRuntimeSnapshot(missing);
      ADD_FAILURE() << key;
    } catch (const platform::DecodingError& error) {
      EXPECT_EQ(error.kind(), platform::DecodingError::Kind::keyNotFound) << key;
    }
  }
  auto nullList = json;
  nullList["actions"] = nullptr;
  EXPECT_THROW(decodeMascotRuntimeSnapshot(nullList), platform::DecodingError);
}

TEST(MascotRuntimeSnapshot, OptionalKeysMayBeAbsentOrNullAndStayOutWhenEncoded) {
  const auto document = nlohmann::json::parse(R"({"id": "m1", "name": "Pim", "origin": "library", "slug": null,
      "graphVersion": "3", "initialNode": "idle", "inputNames": ["a"], "behaviors": ["working"], "actions": []})");
  const auto snapshot = decodeMascotRuntimeSnapshot(document);
  EXPECT_EQ(snapshot.mascotId, std::nullopt);
  EXPECT_EQ(snapshot.slug, std::nullopt);
  EXPECT_EQ(snapshot.behaviors, std::vector<std::string>{"working"});
  auto expected = document;
  expected.erase("slug");
  EXPECT_EQ(nlohmann::json(encodeMascotRuntimeSnapshot(snapshot)), expected);
  EXPECT_EQ(decodeMascotRuntimeSnapshot(nlohmann::json(encodeMascotRuntimeSnapshot(snapshot))), snapshot);

  for (const char* key : {"id", "actions", "inputNames", "graphVersion"}) {
    SCOPED_TRACE(key);
    auto missing = document;
    missing.erase(key);
    EXPECT_THROW(decodeMascotRuntimeSnapshot(missing), platform::DecodingError);
  }
}

}  // namespace
}  // namespace tovix::mascot
