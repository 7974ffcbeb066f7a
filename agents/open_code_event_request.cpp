#include "agents/open_code_event_request.h"

#include "platform/json_members.h"
#include "platform/json_parser.h"
#include "agents/request_body_keys.h"
#include "platform/json_reader.h"

namespace tovix::agents {

namespace {

namespace key {
using namespace requestBodyKey;
constexpr std::string_view pluginVersion = "plugin_version";
}  // namespace key

}  // namespace

OpenCodeEventRequest OpenCodeEventRequest::decode(std::string_view body) {
  const nlohmann::json json = platform::parseJsonDocument(body);
  const platform::JsonObjectReader read(json);
  OpenCodeEventRequest r;
  r.event = read.string(key::event);
  r.sessionId = read.string(key::sessionId);
  r.cwd = read.string(key::cwd);
  r.status = read.string(key::status);
  r.version = read.string(key::version);
  r.model = read.string(key::model);
  r.toolName = read.string(key::toolName);
  r.toolInput = platform::optionalMember<AnyCodable::Map>(read, key::toolInput);
  r.toolResponse = platform::optionalMember<AnyCodable::Map>(read, key::toolResponse);
  r.toolUseId = read.string(key::toolUseId);
  r.message = read.string(key::message);
  r.reason = read.string(key::reason);
  r.shellPid = read.integer(key::shellPid);
  r.payload = platform::optionalMember<AnyCodable::Map>(read, key::payload);
  r.pluginVersion = read.string(key::pluginVersion);
  return r;
}

nlohmann::ordered_json OpenCodeEventRequest::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  platform::putMember(json, key::event, event);
  platform::putMember(json, key::sessionId, sessionId);
  platform::putMember(json, key::cwd, cwd);
  platform::putMember(json, key::status, status);
  platform::putMember(json, key::version, version);
  platform::putMember(json, key::model, model);
  platform::putMember(json, key::toolName, toolName);
  platform::putMember(json, key::toolInput, toolInput);
  platform::putMember(json, key::toolResponse, toolResponse);
  platform::putMember(json, key::toolUseId, toolUseId);
  platform::putMember(json, key::message, message);
  platform::putMember(json, key::reason, reason);
  platform::putMember(json, key::shellPid, shellPid);
  platform::putMember(json, key::payload, payload);
  platform::putMember(json, key::pluginVersion, pluginVersion);
  return json;
}

}  // namespace tovix::agents
