#include "player/delivery_wire.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/json_dates.h"
#include "platform/json_reader.h"
#include "player/lenient.h"

namespace tovix::player {

namespace {

using nlohmann::json;

bool readBool(const json& value) { return value.get<bool>(); }
double readNumber(const json& value) {
  if (!value.is_number()) platform::throwTypeMismatch({}, "a number", value);
  return value.get<double>();
}
std::string readString(const json& value) { return value.get<std::string>(); }
const json& readObject(const json& value) {
  if (!value.is_object()) platform::throwTypeMismatch({}, "an object", value);
  return value;
}

// A member holding a link that `trust` admits; anything else is absent.
std::optional<std::string> linkMember(const json& object, const char* key, const LinkTrust& trust) {
  auto link = lenientMember<std::string>(object, key, readString);
  if (link && !trust.admits(*link)) link.reset();
  return link;
}

// A base-10 signed 64-bit size: an optional sign and digits, nothing else.
std::optional<std::int64_t> parseSize(std::string_view key) {
  const bool plus = !key.empty() && key.front() == '+';
  if (plus) key.remove_prefix(1);
  const std::size_t digitsFrom = !key.empty() && key.front() == '-' ? 1 : 0;
  if (key.size() == digitsFrom) return std::nullopt;
  if (plus && digitsFrom == 1) return std::nullopt;
  std::int64_t size = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), size);
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return size;
}

const char* codecKey(Delivery::Codec codec) { return codec == Delivery::Codec::av1 ? "av1" : "hevc"; }

void readVideos(const json& videos, const LinkTrust& trust, Delivery::Edge& edge) {
  const json emptyVariants = json::object();
  const json* variants = &emptyVariants;
  if (const auto found = videos.find("variants"); found != videos.end() && found->is_object()) variants = &*found;

  const bool anyVariantAv1 = std::any_of(variants->begin(), variants->end(), [&](const json& files) {
    return files.is_object() && linkMember(files, "av1", trust).has_value();
  });
  edge.codec = linkMember(videos, "av1", trust) || anyVariantAv1 ? Delivery::Codec::av1 : Delivery::Codec::hevc;

  for (const auto& [key, files] : variants->items()) {
    const auto size = parseSize(key);
    if (!size || !files.is_object()) continue;
    if (auto file = linkMember(files, codecKey(edge.codec), trust)) edge.variants.push_back({*size, std::move(*file)});
  }
  std::stable_sort(edge.variants.begin(), edge.variants.end(),
                   [](const auto& a, const auto& b) { return a.size < b.size; });
  edge.file = linkMember(videos, codecKey(edge.codec), trust);
}

std::optional<Delivery::Sound> readSound(const json& sound, const LinkTrust& trust) {
  auto url = linkMember(sound, "url", trust);
  if (!url) return std::nullopt;
  const double volume = lenientMember<double>(sound, "volume", readNumber).value_or(1.0);
  return Delivery::Sound{std::move(*url), std::clamp(volume, 0.0, 1.0),
                         lenientMember<bool>(sound, "loop", readBool).value_or(false)};
}

}  // namespace

std::pair<std::string, Delivery::Edge> readWireEdge(const json& wire, const LinkTrust& trust,
                                                    const std::string& codingPath) {
  const platform::JsonObjectReader reader(wire, codingPath);
  std::string id = reader.requiredString("id");
  Delivery::Edge edge;
  edge.source = lenientMember<std::string>(wire, "source", readString);
  edge.target = lenientMember<std::string>(wire, "target", readString);
  edge.isLoop = lenientMember<bool>(wire, "isLoop", readBool).value_or(false);
  if (const auto videos = lenientMember<json>(wire, "videos", readObject)) readVideos(*videos, trust, edge);
  if (const auto sound = lenientMember<json>(wire, "sound", readObject)) edge.sound = readSound(*sound, trust);
  if (const auto movement = wire.find("movement"); movement != wire.end() && !movement->is_null()) {
    edge.movement = TovixJSON::read(*movement);
  }
  edge.hasAudio = lenientMember<bool>(wire, "hasAudio", readBool).value_or(false);
  edge.duration = lenientMember<double>(wire, "duration", readNumber).value_or(0);
  return {std::move(id), std::move(edge)};
}

std::optional<platform::Date> readExpiry(const json& access) {
  if (!access.is_object()) return std::nullopt;
  const auto mode = lenientMember<std::string>(access, "urlMode", readString);
  const auto expires = lenientMember<std::string>(access, "signedUrlExpiresAt", readString);
  if (mode != "signed" || !expires) return std::nullopt;
  return platform::parseIso8601(*expires);
}

}  // namespace tovix::player
