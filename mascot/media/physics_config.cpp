#include "mascot/media/physics_config.h"

#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/json_members.h"

namespace tovix::mascot {

using platform::JsonMember;

namespace {

constexpr auto kTiltDriftMembers =
    std::tuple{JsonMember("enabled", &MotionTiltDrift::enabled),     JsonMember("axes", &MotionTiltDrift::axes),
               JsonMember("threshold", &MotionTiltDrift::threshold), JsonMember("strength", &MotionTiltDrift::strength),
               JsonMember("smoothing", &MotionTiltDrift::smoothing), JsonMember("invert", &MotionTiltDrift::invert)};

constexpr auto kSlapMembers = std::tuple{JsonMember("enabled", &MotionSlap::enabled),
                                         JsonMember("threshold", &MotionSlap::threshold),
                                         JsonMember("cooldown", &MotionSlap::cooldown)};

constexpr auto kShakeMembers =
    std::tuple{JsonMember("enabled", &MotionShake::enabled), JsonMember("peakThreshold", &MotionShake::peakThreshold),
               JsonMember("minPeaks", &MotionShake::minPeaks), JsonMember("windowSec", &MotionShake::windowSec),
               JsonMember("cooldown", &MotionShake::cooldown)};

constexpr auto kMotionMembers = std::tuple{JsonMember("tiltDrift", &MotionConfig::tiltDrift),
                                           JsonMember("slap", &MotionConfig::slap),
                                           JsonMember("shake", &MotionConfig::shake)};

constexpr auto kPhysicsMembers = std::tuple{JsonMember("gravity", &PhysicsConfig::gravity),
                                            JsonMember("bounce", &PhysicsConfig::bounce),
                                            JsonMember("motion", &PhysicsConfig::motion)};

}  // namespace

MotionTiltDrift MotionTiltDrift::appDefault() {
  MotionTiltDrift drift;
  drift.enabled = true;
  drift.axes = std::vector<std::string>{"x"};
  drift.threshold = 0.12;
  drift.invert = false;
  return drift;
}

MotionTiltDrift MotionTiltDrift::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  return platform::readJsonMembers(json, codingPath, kTiltDriftMembers);
}

nlohmann::json MotionTiltDrift::toJson() const { return platform::writeJsonMembers(*this, kTiltDriftMembers); }

MotionSlap MotionSlap::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  return platform::readJsonMembers(json, codingPath, kSlapMembers);
}

nlohmann::json MotionSlap::toJson() const { return platform::writeJsonMembers(*this, kSlapMembers); }

MotionShake MotionShake::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  return platform::readJsonMembers(json, codingPath, kShakeMembers);
}

nlohmann::json MotionShake::toJson() const { return platform::writeJsonMembers(*this, kShakeMembers); }

MotionConfig MotionConfig::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  return platform::readJsonMembers(json, codingPath, kMotionMembers);
}

nlohmann::json MotionConfig::toJson() const { return platform::writeJsonMembers(*this, kMotionMembers); }

PhysicsConfig PhysicsConfig::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  return platform::readJsonMembers(json, codingPath, kPhysicsMembers);
}

nlohmann::json PhysicsConfig::toJson() const { return platform::writeJsonMembers(*this, kPhysicsMembers); }

}  // namespace tovix::mascot
