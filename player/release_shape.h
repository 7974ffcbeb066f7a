#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tovix::player {

// The release shape of a delivery document: the compact JSON text, keys
// sorted, of [release id, runtime graph with every link string blanked].
// Equal for two documents exactly when they are the same release with the
// same graph, whatever their links. Nothing when the bytes are not JSON or
// not an object.
std::optional<std::string> releaseShape(std::string_view document);

// `value` with every string that starts with "http:", "https:", "blob:",
// "data:" or "file:" (any case) replaced by the empty string; keys are kept.
nlohmann::json withoutLinks(const nlohmann::json& value);

}  // namespace tovix::player
