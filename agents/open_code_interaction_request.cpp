#include "agents/open_code_interaction_request.h"

#include "platform/json_members.h"
#include "platform/json_parser.h"
#include "agents/request_body_keys.h"
#include "platform/enum_names.h"
#include "platform/json_reader.h"

namespace tovix::agents {

namespace {

namespace key {
using namespace requestBodyKey;
constexpr std::string_view questions = "questions";
constexpr std::string_view permission = "permission";
constexpr std::string_view patterns = "patterns";
constexpr std::string_view metadata = "metadata";
constexpr std::string_view always = "always";
}  // namespace key

using OpenCodeKind = OpenCodeInteractionRequest::Kind;

constexpr auto kOpenCodeKindNames =
    platform::enumNames<OpenCodeKind>({{OpenCodeKind::question, "question"}, {OpenCodeKind::permission, "permission"}});

}  // namespace

std::string_view rawValue(OpenCodeInteractionRequest::Kind kind) { return kOpenCodeKindNames.name(kind); }

OpenCodeInteractionRequest OpenCodeInteractionRequest::decode(std::string_view body) {
  const nlohmann::json json = platform::parseJsonDocument(body);
  const platform::JsonObjectReader read(json);
  OpenCodeInteractionRequest r;
  r.kind = platform::requiredCase(read, key::kind, kOpenCodeKindNames);
  r.requestId = read.requiredString(key::requestId);
  r.sessionId = read.string(key::sessionId);
  r.cwd = read.string(key::cwd);
  r.version = read.string(key::version);
  r.questions = platform::optionalMember<std::vector<OpenCodeQuestion>>(read, key::questions);
  r.permission = read.string(key::permission);
  r.patterns = read.stringList(key::patterns);
  r.metadata = platform::optionalMember<AnyCodable::Map>(read, key::metadata);
  r.always = read.stringList(key::always);
  r.shellPid = read.integer(key::shellPid);
  return r;
}

nlohmann::ordered_json OpenCodeInteractionRequest::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json[std::string(key::kind)] = rawValue(kind);
  json[std::string(key::requestId)] = requestId;
  platform::putMember(json, key::sessionId, sessionId);
  platform::putMember(json, key::cwd, cwd);
  platform::putMember(json, key::version, version);
  if (questions) {
    nlohmann::ordered_json& list = json[std::string(key::questions)] = nlohmann::ordered_json::array();
    for (const OpenCodeQuestion& question : *questions) list.push_back(question.toJson());
  }
  platform::putMember(json, key::permission, permission);
  platform::putMember(json, key::patterns, patterns);
  platform::putMember(json, key::metadata, metadata);
  platform::putMember(json, key::always, always);
  platform::putMember(json, key::shellPid, shellPid);
  return json;
}

}  // namespace tovix::agents
