#include "platform/json_encoder_text.h"

namespace tovix::platform {

std::string encoderText(const nlohmann::json& value, bool prettyPrinted) {
  return escapingSlashes(value.dump(prettyPrinted ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string escapingSlashes(const std::string& text) {
  // A slash can only occur inside a string in JSON text, so escaping every one
  // of them leaves the structure alone.
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '/') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace tovix::platform
