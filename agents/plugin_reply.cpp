#include "agents/plugin_reply.h"

#include "platform/json_text.h"

namespace tovix::agents {

std::string pluginReply(std::string_view status, const nlohmann::ordered_json& body) {
  const std::string text = platform::compactText(body);
  std::string bytes = "HTTP/1.1 ";
  bytes.append(status);
  bytes.append("\r\nContent-Type: application/json\r\nContent-Length: ");
  bytes.append(std::to_string(text.size()));
  bytes.append("\r\nConnection: close\r\n\r\n");
  bytes.append(text);
  return bytes;
}

}  // namespace tovix::agents
