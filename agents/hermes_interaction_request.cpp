#include "agents/hermes_interaction_request.h"

#include "platform/json_members.h"
#include "platform/json_parser.h"
#include "agents/request_body_keys.h"
#include "platform/enum_names.h"
#include "platform/json_reader.h"

namespace tovix::agents {

namespace {

namespace key {
using namespace requestBodyKey;
constexpr std::string_view question = "question";
constexpr std::string_view choices = "choices";
}  // namespace key

using Kind = HermesInteractionRequest::Kind;

constexpr auto kKindNames = platform::enumNames<Kind>({{Kind::clarify, "clarify"}});

}  // namespace

std::string_view rawValue(HermesInteractionRequest::Kind kind) { return kKindNames.name(kind); }

HermesInteractionRequest HermesInteractionRequest::decode(std::string_view body) {
  const nlohmann::json json = platform::parseJsonDocument(body);
  const platform::JsonObjectReader read(json);
  HermesInteractionRequest r;
  r.kind = platform::requiredCase(read, key::kind, kKindNames);
  r.requestId = read.string(key::requestId);
  r.sessionId = read.string(key::sessionId);
  r.cwd = read.string(key::cwd);
  r.question = read.requiredString(key::question);
  r.choices = platform::requiredMember<std::vector<std::string>>(read, key::choices);
  return r;
}

nlohmann::ordered_json HermesInteractionRequest::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json[std::string(key::kind)] = rawValue(kind);
  platform::putMember(json, key::requestId, requestId);
  platform::putMember(json, key::sessionId, sessionId);
  platform::putMember(json, key::cwd, cwd);
  json[std::string(key::question)] = question;
  json[std::string(key::choices)] = choices;
  return json;
}

}  // namespace tovix::agents
