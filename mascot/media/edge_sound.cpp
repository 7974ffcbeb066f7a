#include "mascot/media/edge_sound.h"

#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/json_members.h"

namespace tovix::mascot {

namespace {

using platform::JsonMember;

constexpr auto kMembers = std::tuple{JsonMember("url", &EdgeSound::url), JsonMember("loop", &EdgeSound::loop),
                                     JsonMember("volume", &EdgeSound::volume)};

}  // namespace

EdgeSound EdgeSound::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  return platform::readJsonMembers(json, codingPath, kMembers);
}

nlohmann::json EdgeSound::toJson() const { return platform::writeJsonMembers(*this, kMembers); }

}  // namespace tovix::mascot
