#include "apps/model/tovix_app_reaction_declaration.h"

#include "platform/json_members.h"

namespace tovix::apps {

nlohmann::ordered_json TovixAppReactionDeclaration::toJson() const {
  nlohmann::ordered_json json{{"input", input}};
  if (lifetime) json["lifetime"] = kTovixAppRequestLifetimeNames.name(*lifetime);
  json["when"] = when;
  platform::putMember(json, "guidance", guidance);
  platform::putMember(json, "respondsTo", respondsTo);
  return json;
}

TovixAppReactionDeclaration TovixAppReactionDeclaration::fromJson(const nlohmann::json& json,
                                                                  const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixAppReactionDeclaration declaration;
  declaration.input = read.requiredString("input");
  declaration.lifetime = platform::optionalCase(read, "lifetime", kTovixAppRequestLifetimeNames);
  declaration.when = read.requiredString("when");
  declaration.guidance = read.string("guidance");
  declaration.respondsTo = read.stringList("respondsTo");
  return declaration;
}

}  // namespace tovix::apps
