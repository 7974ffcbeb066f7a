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
namespace hermesKey = requestBodyKey;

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
  for (const std::string_view hermesKey : keys) {
    if (auto value = payload.string(hermesKey)) return value;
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
  r.payload = platform::optionalMember<AnyCodable::Map>(read, hermesKey::payload);
  static const AnyCodable::Map kNoPayload;
  const PayloadLookup payload(r.payload ? *r.payload : kNoPayload);

  r.event = read.firstString({hermesKey::event, alias::type});
  r.hookEventName = read.string(hermesKey::hookEventName);
  r.sessionId =
      stringField(read, {hermesKey::sessionId, alias::sessionKey}, payload, {hermesKey::sessionId, alias::sessionKey});
  r.cwd = stringField(read, {hermesKey::cwd, alias::workingDirectory, alias::workingDir}, payload,
                      {hermesKey::cwd, alias::workingDirectory});

  // "tool" is read on every body, and "name" whenever "tool" is absent, so
  // their types count even next to a valid "tool_name".
  std::optional<std::string> toolName = read.string(hermesKey::toolName);
  std::optional<std::string> tool = read.string(alias::tool);
  std::optional<std::string> name = tool ? std::nullopt : read.string(alias::name);
  r.toolName = firstPresent(std::move(toolName), std::move(tool), std::move(name),
                            payloadString(payload, {hermesKey::toolName, alias::tool, alias::name}));

  // "args" and "result" too are read on every body. Top-level reads that may
  // throw happen one by one, so a body with several wrong types always reports
  // the same key.
  std::optional<AnyCodable::Map> toolInput = platform::optionalMember<AnyCodable::Map>(read, hermesKey::toolInput);
  std::optional<AnyCodable::Map> args = platform::optionalMember<AnyCodable::Map>(read, alias::args);
  r.toolInput = firstPresent(std::move(toolInput), std::move(args), payload.object(hermesKey::toolInput),
                             payload.object(alias::args));
  std::optional<AnyCodable::Map> result = platform::optionalMember<AnyCodable::Map>(read, alias::result);
  r.toolResponse =
      firstPresent(flexibleMapMember(read, hermesKey::toolResponse, alias::output), std::move(result),
                   payload.object(hermesKey::toolResponse), payload.object(alias::result),
                   payload.wrapped(alias::output, alias::output), payload.wrapped(alias::error, alias::error));

  r.toolUseId = stringField(read, {hermesKey::toolUseId, alias::requestId}, payload,
                            {hermesKey::toolUseId, alias::requestId, payloadOnly::callId});
  r.message = stringField(read, {hermesKey::message}, payload,
                          {hermesKey::message, payloadOnly::text, payloadOnly::description});
  r.title = stringField(read, {hermesKey::title}, payload, {hermesKey::title});
  r.notificationType = stringField(read, {hermesKey::notificationType}, payload, {hermesKey::notificationType});
  r.reason = stringField(read, {hermesKey::reason}, payload, {hermesKey::reason});
  r.status = stringField(read, {hermesKey::status}, payload, {hermesKey::status});
  r.model = stringField(read, {hermesKey::model}, payload, {hermesKey::model});
  r.agentId = stringField(read, {hermesKey::agentId}, payload, {hermesKey::agentId});
  r.agentType = stringField(read, {hermesKey::agentType}, payload, {hermesKey::agentType});
  r.taskId = stringField(read, {hermesKey::taskId, alias::runId}, payload, {hermesKey::taskId, alias::runId});
  r.taskSubject = stringField(read, {hermesKey::taskSubject}, payload, {hermesKey::taskSubject, payloadOnly::subject});
  r.inputTokens = countField(read, payload, hermesKey::inputTokens);
  r.outputTokens = countField(read, payload, hermesKey::outputTokens);
  r.cacheCreationInputTokens = countField(read, payload, hermesKey::cacheCreationInputTokens);
  r.cacheReadInputTokens = countField(read, payload, hermesKey::cacheReadInputTokens);
  return r;
}

nlohmann::ordered_json HermesEventRequest::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  platform::putMember(json, hermesKey::event, event);
  platform::putMember(json, hermesKey::hookEventName, hookEventName);
  platform::putMember(json, hermesKey::sessionId, sessionId);
  platform::putMember(json, hermesKey::cwd, cwd);
  platform::putMember(json, hermesKey::toolName, toolName);
  platform::putMember(json, hermesKey::toolInput, toolInput);
  platform::putMember(json, hermesKey::toolResponse, toolResponse);
  platform::putMember(json, hermesKey::toolUseId, toolUseId);
  platform::putMember(json, hermesKey::message, message);
  platform::putMember(json, hermesKey::title, title);
  platform::putMember(json, hermesKey::notificationType, notificationType);
  platform::putMember(json, hermesKey::reason, reason);
  platform::putMember(json, hermesKey::status, status);
  platform::putMember(json, hermesKey::model, model);
  platform::putMember(json, hermesKey::agentId, agentId);
  platform::putMember(json, hermesKey::agentType, agentType);
  platform::putMember(json, hermesKey::taskId, taskId);
  platform::putMember(json, hermesKey::taskSubject, taskSubject);
  platform::putMember(json, hermesKey::inputTokens, inputTokens);
  platform::putMember(json, hermesKey::outputTokens, outputTokens);
  platform::putMember(json, hermesKey::cacheCreationInputTokens, cacheCreationInputTokens);
  platform::putMember(json, hermesKey::cacheReadInputTokens, cacheReadInputTokens);
  platform::putMember(json, hermesKey::payload, payload);
  return json;
}

}  // namespace tovix::agents
