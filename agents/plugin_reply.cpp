#include "agents/plugin_reply.h"

#include "platform/http_response.h"
#include "platform/json_text.h"

namespace tovix::agents {

std::string pluginReply(std::string_view status, const nlohmann::ordered_json& body) {
  return platform::jsonResponse(status, platform::compactText(body));
}

}  // namespace tovix::agents
