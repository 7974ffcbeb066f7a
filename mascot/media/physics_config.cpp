#include "mascot/media/physics_config.h"

#include <nlohmann/json.hpp>

#include "mascot/media/config_json.h"

namespace tovix::mascot {

using config_json::optionalRecord;
using config_json::putOptional;
using config_json::putOptionalRecord;
using platform::JsonObjectReader;

MotionTiltDrift MotionTiltDrift::appDefault() {
  MotionTiltDrift drift;
  drift.enabled = true;
  drift.axes = std::vector<std::string>{"x"};
  drift.threshold = 0.12;
  drift.invert = false;
  return drift;
}

MotionTiltDrift MotionTiltDrift::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {reader.boolean("enabled"), reader.stringList("axes"),  reader.number("threshold"),
          reader.number("strength"), reader.number("smoothing"), reader.boolean("invert")};
}

nlohmann::json MotionTiltDrift::encode() const {
  nlohmann::json json = nlohmann::json::object();
  putOptional(json, "enabled", enabled);
  putOptional(json, "axes", axes);
  putOptional(json, "threshold", threshold);
  putOptional(json, "strength", strength);
  putOptional(json, "smoothing", smoothing);
  putOptional(json, "invert", invert);
  return json;
}

MotionSlap MotionSlap::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {reader.boolean("enabled"), reader.number("threshold"), reader.number("cooldown")};
}

nlohmann::json MotionSlap::encode() const {
  nlohmann::json json = nlohmann::json::object();
  putOptional(json, "enabled", enabled);
  putOptional(json, "threshold", threshold);
  putOptional(json, "cooldown", cooldown);
  return json;
}

MotionShake MotionShake::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {reader.boolean("enabled"), reader.number("peakThreshold"), reader.integer("minPeaks"),
          reader.number("windowSec"), reader.number("cooldown")};
}

nlohmann::json MotionShake::encode() const {
  nlohmann::json json = nlohmann::json::object();
  putOptional(json, "enabled", enabled);
  putOptional(json, "peakThreshold", peakThreshold);
  putOptional(json, "minPeaks", minPeaks);
  putOptional(json, "windowSec", windowSec);
  putOptional(json, "cooldown", cooldown);
  return json;
}

MotionConfig MotionConfig::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {optionalRecord<MotionTiltDrift>(reader, "tiltDrift"), optionalRecord<MotionSlap>(reader, "slap"),
          optionalRecord<MotionShake>(reader, "shake")};
}

nlohmann::json MotionConfig::encode() const {
  nlohmann::json json = nlohmann::json::object();
  putOptionalRecord(json, "tiltDrift", tiltDrift);
  putOptionalRecord(json, "slap", slap);
  putOptionalRecord(json, "shake", shake);
  return json;
}

PhysicsConfig PhysicsConfig::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {config_json::requiredNumber(reader, "gravity"), reader.number("bounce"),
          optionalRecord<MotionConfig>(reader, "motion")};
}

nlohmann::json PhysicsConfig::encode() const {
  nlohmann::json json = nlohmann::json::object();
  json["gravity"] = gravity;
  putOptional(json, "bounce", bounce);
  putOptionalRecord(json, "motion", motion);
  return json;
}

}  // namespace tovix::mascot
