#include "agents/open_code_interaction_reply.h"

#include "agents/plugin_reply.h"

namespace tovix::agents {

namespace {

std::string okReply(nlohmann::ordered_json body) { return pluginReply("200 OK", body); }

}  // namespace

std::string_view rawValue(OpenCodePermissionReply reply) {
  switch (reply) {
    case OpenCodePermissionReply::once: return "once";
    case OpenCodePermissionReply::always: return "always";
    case OpenCodePermissionReply::reject: return "reject";
  }
  return "reject";
}

std::string openCodeAnsweredReply(const std::vector<OpenCodeQuestion>& questions,
                                  const OpenCodeQuestion::AnswerTexts& answers) {
  nlohmann::ordered_json lists = nlohmann::ordered_json::array();
  for (const OpenCodeQuestion& question : questions) lists.push_back(question.answerList(answers));
  return okReply({{"status", "answered"}, {"answers", std::move(lists)}});
}

std::string openCodeDismissedReply() { return okReply({{"status", "dismissed"}}); }

std::string openCodePermissionReply(OpenCodePermissionReply reply) {
  return okReply({{"status", "answered"}, {"reply", rawValue(reply)}});
}

std::string openCodeSupersededReply() { return okReply({{"status", "superseded"}}); }

std::string openCodeUnavailableReply() { return pluginReply("409 Conflict", {{"status", "unavailable"}}); }

}  // namespace tovix::agents
