#include "agents/hermes_event_request.h"

#include <initializer_list>

#include "platform/json_members.h"
#include "platform/json_parser.h"
#include "agents/payload_lookup.h"
#include "agents/request_body_keys.h"
#include "platform/json_reader.h"

namespace tovix::agents {

namespace {

// Primary keys, written and read; payload members of the same names are read
// as fallbacks.
namespace key = requestBodyKey;

// Alias keys: only read, never written. "output" and "error" are read only
// inside "payload".
namespace alias {
constexpr std::string_view type = "type";
constexpr std::string_view sessionKey = "session_key";
constexpr std::string_view workingDirectory = "working_directory";
constexpr std::string_view workingDir = "working_dir";
constexpr std::string_view tool = "tool";
constexpr std::string_view name = "name";
constexpr std::string_view args = "args";
constexpr std::string_view result = "result";
constexpr std::string_view output = "output";
constexpr std::string_view error = "error";
using requestBodyKey::requestId;
constexpr std::string_view runId = "run_id";
}  // namespace alias

// Members of "payload" that only serve as fallbacks.
namespace payloadOnly {
constexpr std::string_view callId = "call_id";
constexpr std::string_view text = "text";
constexpr std::string_view description = "description";
constexpr std::string_view subject = "subject";
}  // namespace payloadOnly

// The first of the values that is present. Every argument is evaluated, in
// no fixed order, so only reads that happen on every body and cannot throw
// belong here.
template <class T, class... Rest>
std::optional<T> firstPresent(std::optional<T> first, Rest... rest) {
  if constexpr (sizeof...(rest) == 0) {
    return first;
  } else {
    return first ? std::move(first) : firstPresent<T>(std::move(rest)...);
  }
}

std::optional<std::string> payloadString(const PayloadLookup& payload, std::initializer_list<std::string_view> keys) {
  for (const std::string_view key : keys) {
    if (auto value = payload.string(key)) return value;
  }
  return std::nullopt;
}

// Reads the top-level keys in order, stopping at the first present one, then
// the payload's string members in order.
std::optional<std::string> stringField(const platform::JsonObjectReader& read,
                                       std::initializer_list<std::string_view> keys, const PayloadLookup& payload,
                                       std::initializer_list<std::string_view> payloadKeys) {
  if (auto value = read.firstString(keys)) return value;
  return payloadString(payload, payloadKeys);
}

std::optional<std::int64_t> countField(const platform::JsonObjectReader& read, const PayloadLookup& payload,
                                       std::string_view name) {
  if (auto count = read.integer(name)) return count;
  return payload.integer(name);
}

}  // namespace

HermesEventRequest HermesEventRequest::decode(std::string_view body) {
  const nlohmann::json json = platform::parseJsonDocument(body);
  const platform::JsonObjectReader read(json);
  HermesEventRequest r;
  r.payload = platform::optionalMember<AnyCodable::Map>(read, key::payload);
  static const AnyCodable::Map kNoPayload;
  const PayloadLookup payload(r.payload ? *r.payload : kNoPayload);

  r.event = read.firstString({key::event, alias::type});
  r.hookEventName = read.string(key::hookEventName);
  r.sessionId = stringField(read, {key::sessionId, alias::sessionKey}, payload, {key::sessionId, alias::sessionKey});
  r.cwd = stringField(read, {key::cwd, alias::workingDirectory, alias::workingDir}, payload,
                      {key::cwd, alias::workingDirectory});

  // "tool" is read on every body, and "name" whenever "tool" is absent, so
  // their types count even next to a valid "tool_name".
  std::optional<std::string> toolName = read.string(key::toolName);
  std::optional<std::string> tool = read.string(alias::tool);
  std::optional<std::string> name = tool ? std::nullopt : read.string(alias::name);
  r.toolName = firstPresent(std::move(toolName), std::move(tool), std::move(name),
                            payloadString(payload, {key::toolName, alias::tool, alias::name}));

  // "args" and "result" too are read on every body. Top-level reads that may
  // throw happen one by one, so a body with several wrong types always reports
  // the same key.
  std::optional<AnyCodable::Map> toolInput = platform::optionalMember<AnyCodable::Map>(read, key::toolInput);
  std::optional<AnyCodable::Map> args = platform::optionalMember<AnyCodable::Map>(read, alias::args);
  r.toolInput = firstPresent(std::move(toolInput), std::move(args), payload.object(key::toolInput),
                             payload.object(alias::args));
  std::optional<AnyCodable::Map> result = platform::optionalMember<AnyCodable::Map>(read, alias::result);
  r.toolResponse = firstPresent(flexibleMapMember(read, key::toolResponse, alias::output), std::move(result),
                                payload.object(key::toolResponse), payload.object(alias::result),
                                payload.wrapped(alias::output, alias::output), payload.wrapped(alias::error, alias::error));

  r.toolUseId = stringField(read, {key::toolUseId, alias::requestId}, payload,
                            {key::toolUseId, alias::requestId, payloadOnly::callId});
  r.message = stringField(read, {key::message}, payload, {key::message, payloadOnly::text, payloadOnly::description});
  r.title = stringField(read, {key::title}, payload, {key::title});
  r.notificationType = stringField(read, {key::notificationType}, payload, {key::notificationType});
  r.reason = stringField(read, {key::reason}, payload, {key::reason});
  r.status = stringField(read, {key::status}, payload, {key::status});
  r.model = stringField(read, {key::model}, payload, {key::model});
  r.agentId = stringField(read, {key::agentId}, payload, {key::agentId});
  r.agentType = stringField(read, {key::agentType}, payload, {key::agentType});
  r.taskId = stringField(read, {key::taskId, alias::runId}, payload, {key::taskId, alias::runId});
  r.taskSubject = stringField(read, {key::taskSubject}, payload, {key::taskSubject, payloadOnly::subject});
  r.inputTokens = countField(read, payload, key::inputTokens);
  r.outputTokens = countField(read, payload, key::outputTokens);
  r.cacheCreationInputTokens = countField(read, payload, key::cacheCreationInputTokens);
  r.cacheReadInputTokens = countField(read, payload, key::cacheReadInputTokens);
  return r;
}

nlohmann::ordered_json HermesEventRequest::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  platform::putMember(json, key::event, event);
  platform::putMember(json, key::hookEventName, hookEventName);
  platform::putMember(json, key::sessionId, sessionId);
  platform::putMember(json, key::cwd, cwd);
  platform::putMember(json, key::toolName, toolName);
  platform::putMember(json, key::toolInput, toolInput);
  platform::putMember(json, key::toolResponse, toolResponse);
  platform::putMember(json, key::toolUseId, toolUseId);
  platform::putMember(json, key::message, message);
  platform::putMember(json, key::title, title);
  platform::putMember(json, key::notificationType, notificationType);
  platform::putMember(json, key::reason, reason);
  platform::putMember(json, key::status, status);
  platform::putMember(json, key::model, model);
  platform::putMember(json, key::agentId, agentId);
  platform::putMember(json, key::agentType, agentType);
  platform::putMember(json, key::taskId, taskId);
  platform::putMember(json, key::taskSubject, taskSubject);
  platform::putMember(json, key::inputTokens, inputTokens);
  platform::putMember(json, key::outputTokens, outputTokens);
  platform::putMember(json, key::cacheCreationInputTokens, cacheCreationInputTokens);
  platform::putMember(json, key::cacheReadInputTokens, cacheReadInputTokens);
  platform::putMember(json, key::payload, payload);
  return json;
}

}  // namespace tovix::agents
