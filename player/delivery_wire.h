#pragma once

#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "player/delivery.h"

namespace tovix::player {

// Reads one element of the graph's `edges` list; throws
// platform::DecodingError when it is not an object or lacks a string `id`.
// `codingPath` names the element in errors.
std::pair<std::string, Delivery::Edge> readWireEdge(const nlohmann::json& wire, const LinkTrust& trust,
                                                    const std::string& codingPath);

// The expiry of signed links, from the document's `deliveryAccess` value.
std::optional<platform::Date> readExpiry(const nlohmann::json& access);

}  // namespace tovix::player
