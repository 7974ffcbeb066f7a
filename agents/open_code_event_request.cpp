#include "agents/open_code_event_request.h"

#include "agents/json_member_reader.h"
#include "agents/json_member_writer.h"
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
  const nlohmann::json json = parseJsonBody(body);
  const platform::JsonObjectReader read(json);
  OpenCodeEventRequest r;
  r.event = read.string(key::event);
  r.sessionId = read.string(key::sessionId);
  r.cwd = read.string(key::cwd);
  r.status = read.string(key::status);
  r.version = read.string(key::version);
  r.model = read.string(key::model);
  r.toolName = read.string(key::toolName);
  r.toolInput = readMap(read, key::toolInput);
  r.toolResponse = readMap(read, key::toolResponse);
  r.toolUseId = read.string(key::toolUseId);
  r.message = read.string(key::message);
  r.reason = read.string(key::reason);
  r.shellPid = read.integer(key::shellPid);
  r.payload = readMap(read, key::payload);
  r.pluginVersion = read.string(key::pluginVersion);
  return r;
}

nlohmann::ordered_json OpenCodeEventRequest::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  putIfPresent(json, key::event, event);
  putIfPresent(json, key::sessionId, sessionId);
  putIfPresent(json, key::cwd, cwd);
  putIfPresent(json, key::status, status);
  putIfPresent(json, key::version, version);
  putIfPresent(json, key::model, model);
  putIfPresent(json, key::toolName, toolName);
  putIfPresent(json, key::toolInput, toolInput);
  putIfPresent(json, key::toolResponse, toolResponse);
  putIfPresent(json, key::toolUseId, toolUseId);
  putIfPresent(json, key::message, message);
  putIfPresent(json, key::reason, reason);
  putIfPresent(json, key::shellPid, shellPid);
  putIfPresent(json, key::payload, payload);
  putIfPresent(json, key::pluginVersion, pluginVersion);
  return json;
}

}  // namespace tovix::agents
