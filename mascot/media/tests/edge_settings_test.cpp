#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "mascot/media/edge_movement.h"
#include "mascot/media/physics_config.h"
#include "platform/json_reader.h"

namespace tovix::mascot {
namespace {

using nlohmann::json;
using platform::DecodingError;

TEST(EdgeMovementTest, EasingControlPointsAndTheirJsonForms) {
  struct Case {
    json easing;
    MovementEasing::ControlPoints points;
  };
  const Case cases[] = {
      {"easeIn", {0.42, 0, 1, 1}},
      {"easeOut", {0, 0, 0.58, 1}},
      {"easeInOut", {0.42, 0, 0.58, 1}},
      {"linear", {0, 0, 1, 1}},
      {"ease-in-out", {0, 0, 1, 1}},
      {"EaseIn", {0, 0, 1, 1}},
      {{0.25, 0.1, 0.25, 1}, {0.25, 0.1, 0.25, 1}},
      {{-1, 2, 3, 4}, {-1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    const auto easing = MovementEasing::fromJson(c.easing);
    EXPECT_EQ(easing.controlPoints(), c.points) << c.easing;
    EXPECT_EQ(easing.toJson(), c.easing) << "written back as read";
  }
}

TEST(EdgeMovementTest, MalformedEasingsAreDescribed) {
  struct Case {
    json easing;
    const char* description;
  };
  const Case cases[] = {
      {{0.25, 0.1, 0.25}, "Easing array must have 4 values [x1, y1, x2, y2]"},
      {{{"x1", 0.25}}, "Expected String or [Double]"},
      {1, "Expected String or [Double]"},
      {true, "Expected String or [Double]"},
      {{0.25, "a", 0.25, 1}, "Expected String or [Double]"},
  };
  for (const auto& c : cases) {
    try {
      EdgeMovement::fromJson({{"easing", c.easing}});
      ADD_FAILURE() << c.easing;
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.description(), c.description) << c.easing;
    }
  }
  EXPECT_FALSE(EdgeMovement::fromJson({{"easing", nullptr}}).easing);
}

TEST(PhysicsConfigTest, OptionalFieldsRoundTripWithoutNulls) {
  const json cases[] = {
      {{"gravity", 0}},
      {{"gravity", -3.5}, {"bounce", 1.5}},
      {{"gravity", 900},
       {"motion",
        {{"tiltDrift", json::object()},
         {"slap", {{"enabled", false}, {"threshold", 1.2}, {"cooldown", -1}}},
         {"shake", {{"enabled", true}, {"peakThreshold", 1.5}, {"minPeaks", 3}, {"windowSec", 1}, {"cooldown", 2}}}}}},
      {{"gravity", 1},
       {"motion",
        {{"tiltDrift",
          {{"enabled", false},
           {"axes", {"y", "X"}},
           {"threshold", 0.15},
           {"strength", 600},
           {"smoothing", 0.2},
           {"invert", true}}}}}},
  };
  for (const auto& physics : cases) EXPECT_EQ(PhysicsConfig::fromJson(physics).toJson(), physics);
  EXPECT_FALSE(PhysicsConfig::fromJson({{"gravity", 0}, {"bounce", nullptr}}).bounce);
}

TEST(PhysicsConfigTest, AppDefaultTiltDriftDriftsOnXWithItsOwnThreshold) {
  EXPECT_EQ(MotionTiltDrift::appDefault().toJson(),
            json({{"enabled", true}, {"axes", {"x"}}, {"threshold", 0.12}, {"invert", false}}));
}

}  // namespace
}  // namespace tovix::mascot
