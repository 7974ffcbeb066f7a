#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tovix::platform {

// JSON text as the encoder of the apps' files and payloads writes it: members
// sorted by key, "/" escaped as "\/", compact or pretty (two-space indent).
// Bytes that are not UTF-8 in strings are written as U+FFFD.
std::string encoderText(const nlohmann::json& value, bool prettyPrinted = false);
// `text`, JSON text, with every "/" escaped as "\/".
std::string escapingSlashes(const std::string& text);

}  // namespace tovix::platform
