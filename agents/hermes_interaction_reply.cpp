#include "agents/hermes_interaction_reply.h"

#include "agents/plugin_reply.h"

namespace tovix::agents {

std::string hermesAnsweredReply(std::string_view answer) {
  return pluginReply("200 OK", {{"status", "answered"}, {"answer", answer}});
}

}  // namespace tovix::agents
