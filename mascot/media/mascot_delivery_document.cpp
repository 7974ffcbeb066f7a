#include "mascot/media/mascot_delivery_document.h"

#include <algorithm>
#include <unordered_set>

#include "mascot/media/mascot_delivery_fingerprint.h"
#include "mascot/media/video_cache_key.h"
#include "platform/json_text.h"

namespace tovix::mascot {

using nlohmann::json;

namespace {

const json kEmptyObject = json::object();

// The member when it is of the kind `is` checks, else nullptr.
const json* member(const json& object, const char* key, bool (json::*is)() const noexcept) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found != object.end() && ((*found).*is)() ? &*found : nullptr;
}

std::optional<std::string> stringMember(const json& object, const char* key) {
  const json* value = member(object, key, &json::is_string);
  return value ? std::optional(value->get<std::string>()) : std::nullopt;
}

// An array whose every element passes `is`; empty otherwise.
std::vector<const json*> uniformArray(const json* array, bool (json::*is)() const noexcept) {
  std::vector<const json*> elements;
  if (!array || !array->is_array()) return elements;
  for (const auto& element : *array) {
    if (!(element.*is)()) return {};
    elements.push_back(&element);
  }
  return elements;
}

// A number, or a Boolean as 1 or 0.
std::optional<double> numberMember(const json& object, const char* key) {
  const json* value = member(object, key, &json::is_primitive);
  if (!value || !(value->is_number() || value->is_boolean())) return std::nullopt;
  return value->is_boolean() ? (value->get<bool>() ? 1.0 : 0.0) : value->get<double>();
}

std::optional<MediaURL> trustedLink(const json& object, std::string_view key, const player::LinkTrust& trust) {
  const auto text = stringMember(object, std::string(key).c_str());
  if (!text || !trust.admits(*text)) return std::nullopt;
  return MediaURL::parse(*text);
}

// The edge's clip links: the main file, then each variant's in ascending key
// order.
std::vector<MediaURL> videoLinks(const json& videos, const player::LinkTrust& trust) {
  std::vector<MediaURL> links;
  if (!videos.is_object()) return links;
  const std::string_view rendition = MascotDeliveryDocument::playableRendition(videos, trust);
  if (auto link = trustedLink(videos, rendition, trust)) links.push_back(std::move(*link));
  if (const json* variants = member(videos, "variants", &json::is_object)) {
    for (const auto& [key, variant] : variants->items()) {  // nlohmann::json keeps keys sorted
      if (auto link = trustedLink(variant, rendition, trust)) links.push_back(std::move(*link));
    }
  }
  return links;
}

template <class Visit>
void forEachCondition(const json& edge, Visit&& visit) {
  for (const json* condition : uniformArray(member(edge, "conditions", &json::is_array), &json::is_object)) {
    visit(*condition);
  }
  for (const json* group : uniformArray(member(edge, "conditionGroups", &json::is_array), &json::is_array)) {
    for (const json* condition : uniformArray(group, &json::is_object)) visit(*condition);
  }
}

}  // namespace

std::optional<MascotDeliveryDocument> MascotDeliveryDocument::read(std::string_view data) {
  auto root = platform::parseJson(data);
  if (!root || !member(*root, "runtimeGraph", &json::is_object)) return std::nullopt;
  return MascotDeliveryDocument(std::move(*root));
}

MascotDeliveryDocument MascotDeliveryDocument::wrapping(const TovixAnimationConfig& config) {
  json graph = config.toJson();
  graph["runtimeGraphSchemaVersion"] = 1;
  graph["target"] = "macos";
  json features = json::array();
  const auto anyState = [](const auto& edge) { return edge.source == "*"; };
  const auto grouped = [](const auto& edge) { return edge.hasConditionGroups(); };
  if (std::any_of(config.edges.begin(), config.edges.end(), anyState)) features.push_back("any-state");
  if (std::any_of(config.edges.begin(), config.edges.end(), grouped)) features.push_back("condition-groups");
  return MascotDeliveryDocument(json{{"deliverySchemaVersion", 1},
                                     {"playerContract", 1},
                                     {"requires", std::move(features)},
                                     {"target", "macos"},
                                     {"mode", "selected"},
                                     {"runtimeGraph", std::move(graph)},
                                     {"tovixMacWrapped", true}});
}

std::string_view MascotDeliveryDocument::playableRendition(const json& videos, const player::LinkTrust& trust) {
  const auto namesAv1 = [&trust](const json& files) {
    const auto link = stringMember(files, "av1");
    return link && trust.admits(*link) && MediaURL::parse(*link);
  };
  const json* variants = member(videos, "variants", &json::is_object);
  const bool av1 = namesAv1(videos) || (variants && std::any_of(variants->begin(), variants->end(), namesAv1));
  return av1 ? "av1" : "hevc";
}

const json& MascotDeliveryDocument::graph() const {
  const json* graph = member(root, "runtimeGraph", &json::is_object);
  return graph ? *graph : kEmptyObject;
}

std::vector<const json*> MascotDeliveryDocument::objects(const char* key) const {
  return uniformArray(member(graph(), key, &json::is_array), &json::is_object);
}

std::optional<std::string> MascotDeliveryDocument::releaseId() const {
  const json* release = member(root, "release", &json::is_object);
  return release ? stringMember(*release, "id") : std::nullopt;
}

std::optional<std::string> MascotDeliveryDocument::initialNode() const { return stringMember(graph(), "initialNode"); }

std::set<std::string> MascotDeliveryDocument::readInputNames() const {
  std::set<std::string> names;
  for (const json* edge : objects("edges")) {
    forEachCondition(*edge, [&names](const json& condition) {
      if (auto input = stringMember(condition, "input")) names.insert(std::move(*input));
    });
  }
  return names;
}

std::set<std::string> MascotDeliveryDocument::speedInputNames() const {
  std::set<std::string> names;
  for (const json* edge : objects("edges")) {
    if (auto input = stringMember(*edge, "speedInput")) names.insert(std::move(*input));
  }
  return names;
}

std::vector<MascotMediaFile> MascotDeliveryDocument::mediaFiles(const player::LinkTrust& trust) const {
  // Loops of the starting pose; other loops and clips leaving it; the rest;
  // thumbnails; sounds.
  std::vector<MascotMediaFile> lists[5];
  const auto initial = initialNode();
  for (const json* edge : objects("edges")) {
    const bool loop = member(*edge, "isLoop", &json::is_boolean) && (*edge)["isLoop"].get<bool>();
    const bool fromStart = stringMember(*edge, "source") == initial;
    auto& list = lists[loop && fromStart ? 0 : (loop != fromStart ? 1 : 2)];
    for (auto& link : videoLinks(edge->value("videos", kEmptyObject), trust)) {
      list.push_back({std::move(link), MascotMediaKind::video});
    }
    if (const json* sound = member(*edge, "sound", &json::is_object)) {
      if (auto link = trustedLink(*sound, "url", trust)) lists[4].push_back({std::move(*link), MascotMediaKind::sound});
    }
  }
  for (const json* node : objects("nodes")) {
    if (auto link = trustedLink(*node, "transparentThumbnailUrl", trust)) {
      lists[3].push_back({std::move(*link), MascotMediaKind::image});
    }
  }
  std::vector<MascotMediaFile> files;
  std::unordered_set<std::string> keys;
  for (auto& list : lists) {
    for (auto& file : list) {
      if (keys.insert(stableCacheKey(file.url)).second) files.push_back(std::move(file));
    }
  }
  return files;
}

std::string MascotDeliveryDocument::shape() const {
  const json* release = member(root, "release", &json::is_object);
  const auto id = release ? release->find("id") : json::const_iterator();
  const auto graph = root.find("runtimeGraph");
  return MascotDeliveryFingerprint::canonicalText(
      json::array({release && id != release->end() ? *id : json(nullptr),
                   graph != root.end() ? MascotDeliveryFingerprint::withoutLinks(*graph) : json(nullptr)}));
}

std::vector<MascotClipTimingCandidate> MascotDeliveryDocument::clipTimingCandidates(
    const player::LinkTrust& trust) const {
  std::vector<MascotClipTimingCandidate> candidates;
  for (const json* edge : objects("edges")) {
    auto id = stringMember(*edge, "id");
    const json* videos = member(*edge, "videos", &json::is_object);
    if (!id || !videos) continue;
    const auto link = stringMember(*videos, std::string(playableRendition(*videos, trust)).c_str());
    auto url = link ? MediaURL::parse(*link) : std::nullopt;
    if (!url) continue;
    candidates.push_back({std::move(*id), std::move(*url), numberMember(*edge, "duration").value_or(0),
                          numberMember(*edge, "speed")});
  }
  return candidates;
}

void MascotDeliveryDocument::applyClipTimings(const MascotClipTimings& timings) {
  // Non-empty objects() means the graph and its edge list have the expected shape.
  if (timings.empty() || objects("edges").empty()) return;
  for (json& edge : root["runtimeGraph"]["edges"]) {
    const auto id = stringMember(edge, "id");
    const auto timing = id ? timings.find(*id) : timings.end();
    if (timing == timings.end()) continue;
    edge["duration"] = timing->second.duration;
    if (timing->second.speed) edge["speed"] = *timing->second.speed;
  }
}

}  // namespace tovix::mascot
