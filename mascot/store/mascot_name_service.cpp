#include "mascot/store/mascot_name_service.h"

#include <algorithm>
#include <set>

#include "platform/uuid.h"

namespace tovix::mascot {

namespace {

using Kind = MascotNameServiceError::Kind;

const char* describe(Kind kind) {
  switch (kind) {
    case Kind::rejected:
      return "Could not save the mascot name. Please try again.";
    case Kind::signedOut:
      return "Sign in to continue.";
    case Kind::invalidResponse:
      return "Tovix returned an unreadable response.";
    case Kind::noServiceAddress:
      return "No web service address is set (web_service_origin).";
  }
  return "";
}

bool isTextObject(const nlohmann::json& value) {
  return value.is_object() && std::ranges::all_of(value, [](const auto& member) { return member.is_string(); });
}

}  // namespace

MascotNameServiceError::MascotNameServiceError(Kind kind) : std::runtime_error(describe(kind)), kind_(kind) {}

MascotNameServiceError::MascotNameServiceError(long statusCode, const std::string& message)
    : std::runtime_error(message), kind_(Kind::rejected), statusCode_(statusCode) {}

platform::Task<nlohmann::json> MascotNameService::get(std::string path, const Context& context) const {
  if (!context.isCurrent()) throw MascotNameServiceError(Kind::signedOut);
  const auto response = co_await client_->perform("GET", std::move(path), std::string(), "application/json", {},
                                                  context.credential, context.deviceId);
  if (!context.isCurrent()) throw MascotNameServiceError(Kind::signedOut);

  auto json = nlohmann::json::parse(response.data, nullptr, false);
  if (response.statusCode < 200 || response.statusCode > 299) {
    const bool hasMessage = json.is_object() && json.contains("error") && json["error"].is_string();
    throw MascotNameServiceError(response.statusCode,
                                 hasMessage ? json["error"].get<std::string>() : describe(Kind::rejected));
  }
  if (!json.is_object() || json.contains("error")) throw MascotNameServiceError(Kind::invalidResponse);
  co_return json;
}

platform::Task<std::map<std::string, std::string>> MascotNameService::names(std::vector<std::string> mascotIds) const {
  std::map<std::string, std::string> names;
  if (mascotIds.empty()) co_return names;
  if (!client_) throw MascotNameServiceError(Kind::noServiceAddress);
  if (!std::ranges::all_of(mascotIds, [](const auto& id) { return platform::Uuid::parse(id).has_value(); })) {
    throw MascotNameServiceError(Kind::invalidResponse);
  }
  const auto context = context_();
  if (!context) throw MascotNameServiceError(Kind::signedOut);

  for (std::size_t start = 0; start < mascotIds.size(); start += kBatchSize) {
    const auto end = std::min(mascotIds.size(), start + kBatchSize);
    const std::set<std::string> batch(mascotIds.begin() + start, mascotIds.begin() + end);
    std::string path = std::string(account::DesktopCoreClient::kRoutePrefix) + "mascots/names?ids=";
    for (auto id = start; id < end; ++id) path += (id == start ? "" : ",") + mascotIds[id];

    const auto answer = co_await get(std::move(path), *context);
    const auto entries = answer.find("names");
    if (entries == answer.end() || !entries->is_array() || !std::ranges::all_of(*entries, isTextObject)) {
      throw MascotNameServiceError(Kind::invalidResponse);
    }
    for (const auto& entry : *entries) {
      const auto id = entry.find("mascotId");
      const auto name = entry.find("name");
      if (id == entry.end() || name == entry.end() || !batch.contains(id->get<std::string>())) continue;
      names[id->get<std::string>()] = name->get<std::string>();
    }
  }
  co_return names;
}

}  // namespace tovix::mascot
