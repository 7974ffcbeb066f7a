#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tovix::agents {

// The whole HTTP response that answers an agent plugin's request on the
// connection held for it: "HTTP/1.1 <status>", the JSON content type, the
// body's length in bytes, "Connection: close", a blank line, then `body` as
// compact JSON. Bytes that are not UTF-8 in the body's strings are written as
// U+FFFD, so every body can be written.
std::string pluginReply(std::string_view status, const nlohmann::ordered_json& body);

}  // namespace tovix::agents
