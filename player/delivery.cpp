#include "player/delivery.h"

#include <nlohmann/json.hpp>

#include "platform/json_parser.h"
#include "platform/json_reader.h"
#include "player/delivery_wire.h"
#include "player/one_clip_document.h"
#include "player/release_shape.h"

namespace tovix::player {

namespace {

const nlohmann::json& requiredList(const platform::JsonObjectReader& graph, std::string_view key) {
  const nlohmann::json& list = graph.required(key, "an array");
  if (!list.is_array()) graph.throwTypeMismatch(key, "an array", list);
  return list;
}

}  // namespace

Delivery::Delivery(std::string_view json, const LinkTrust& trust) {
  platform::JsonSyntaxError syntax;
  const auto document = platform::parseJsonStrict(json, &syntax);
  if (!document) {
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, {},
                                  "The data is not valid JSON: " + syntax.reason);
  }
  const platform::JsonObjectReader wire(*document);
  const nlohmann::json& graphValue = wire.required("runtimeGraph", "an object");
  const platform::JsonObjectReader graph(graphValue, wire.codingPath("runtimeGraph"));
  const nlohmann::json& nodes = requiredList(graph, "nodes");
  const nlohmann::json& wireEdges = requiredList(graph, "edges");

  for (std::size_t i = 0; i < wireEdges.size(); ++i) {
    auto [id, edge] = readWireEdge(wireEdges[i], trust,
                                   platform::codingPathAppending(graph.codingPath("edges"), i));
    edges.insert_or_assign(std::move(id), std::move(edge));
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const platform::JsonObjectReader node(nodes[i], platform::codingPathAppending(graph.codingPath("nodes"), i));
    std::string id = node.requiredString("id");
    const nlohmann::json* thumbnail = node.find("transparentThumbnailUrl");
    if (thumbnail && thumbnail->is_string() && trust.admits(thumbnail->get_ref<const std::string&>())) {
      stills.insert_or_assign(std::move(id), thumbnail->get<std::string>());
    } else {
      stills.erase(id);
    }
  }
  if (const nlohmann::json* play = graph.find("autoPlay"); play && play->is_boolean()) autoPlay = play->get<bool>();
  if (const nlohmann::json* access = wire.find("deliveryAccess")) expiresAt = readExpiry(*access);
  shape = shapeOf(json);
}

std::optional<Delivery::FileChoice> Delivery::file(std::string_view edgeId, std::optional<double> pixels) const {
  const auto found = edges.find(std::string(edgeId));
  if (found == edges.end()) return std::nullopt;
  const Edge& edge = found->second;
  const auto variantChoice = [&](const Variant& variant) {
    return FileChoice{variant.file, found->first + "@" + std::to_string(variant.size)};
  };
  if (pixels) {
    for (const Variant& variant : edge.variants) {
      if (static_cast<double>(variant.size) >= *pixels) return variantChoice(variant);
    }
  }
  if (edge.file) return FileChoice{*edge.file, found->first};
  if (!edge.variants.empty()) return variantChoice(edge.variants.back());
  return std::nullopt;
}

bool Delivery::sameRelease(const Delivery& other) const { return shape && other.shape && *shape == *other.shape; }

void Delivery::takeLinks(const Delivery& renewed) {
  for (const auto& [id, fresh] : renewed.edges) {
    const auto mine = edges.find(id);
    if (mine == edges.end()) continue;
    mine->second.file = fresh.file;
    mine->second.variants = fresh.variants;
    mine->second.sound = fresh.sound;
  }
  for (const auto& [node, still] : renewed.stills) stills.insert_or_assign(node, still);
  expiresAt = renewed.expiresAt;
}

std::optional<std::string> Delivery::shapeOf(std::string_view json) { return releaseShape(json); }

std::string Delivery::clip(const std::filesystem::path& file, double seconds, bool voiced) {
  return oneClipDocument(file, seconds, voiced);
}

}  // namespace tovix::player
