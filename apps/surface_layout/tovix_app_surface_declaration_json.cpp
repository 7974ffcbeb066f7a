#include <algorithm>

#include "apps/surface_layout/tovix_app_surface_declaration.h"
#include "platform/json_members.h"

namespace tovix::apps {

namespace {

using platform::JsonObjectReader;

bool isStringArray(const nlohmann::json* value) {
  return value && value->is_array() &&
         std::all_of(value->begin(), value->end(), [](const auto& element) { return element.is_string(); });
}

// The object form: action id to {"label", "payloadSchema"}; ids sorted, labels
// dropped, the schemas gathered into one always-present object.
void decodeActionObjects(const JsonObjectReader& reader, TovixAppSurfaceDeclaration& declaration) {
  declaration.actionPayloadSchemas = nlohmann::json::object();
  const auto* member = reader.find("actions");
  if (!member) return;
  if (!member->is_object()) reader.throwTypeMismatch("actions", "an object", *member);
  for (const auto& [id, action] : member->items()) {
    const JsonObjectReader actionReader(action, platform::codingPathAppending(reader.codingPath("actions"), id));
    actionReader.string("label");
    if (auto schema = platform::optionalMember<nlohmann::json>(actionReader, "payloadSchema")) {
      (*declaration.actionPayloadSchemas)[id] = std::move(*schema);
    }
    declaration.actions.push_back(id);
  }
  std::sort(declaration.actions.begin(), declaration.actions.end());
}

TovixAppSurfaceDismissPolicy decodeDismiss(const JsonObjectReader& reader) {
  TovixAppSurfaceDismissPolicy dismiss;
  if (const auto escape = platform::optionalMember<platform::JsonObjectReader>(reader, "escape")) {
    dismiss.escape = TovixAppSurfaceDismissEscape{
        .when = platform::requiredCase(*escape, "when", kTovixAppSurfaceEscapeAvailabilityNames),
        .behavior =
            platform::requiredCase(*escape, "behavior", kTovixAppSurfaceExitBehaviorNames),
        .action = escape->string("action")};
  }
  return dismiss;
}

}  // namespace

TovixAppSurfaceDeclaration surfaceDeclarationFromJson(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  TovixAppSurfaceDeclaration declaration;
  declaration.renderer = reader.string("renderer");
  declaration.view = reader.string("view");
  declaration.propsSchema = platform::optionalMember<nlohmann::json>(reader, "propsSchema");
  if (const auto* actions = reader.find("actions"); isStringArray(actions)) {
    declaration.actions = actions->get<std::vector<std::string>>();
    declaration.actionPayloadSchemas = platform::optionalMember<nlohmann::json>(reader, "actionPayloadSchemas");
  } else {
    decodeActionObjects(reader, declaration);
  }
  if (const auto* keyboard = reader.find("keyboard")) {
    declaration.keyboard = keyboardDeclarationFromJson(*keyboard, reader.codingPath("keyboard"));
  }
  if (const auto interaction = platform::optionalMember<platform::JsonObjectReader>(reader, "interaction")) {
    declaration.interaction = TovixAppSurfaceInteraction{
        .pointer = platform::optionalCase(*interaction, "pointer", kTovixAppSurfaceHitTestNames),
        .keyboard =
            platform::optionalCase(*interaction, "keyboard", kTovixSurfaceKeyboardPolicyNames)};
  }
  if (const auto attention = platform::optionalMember<platform::JsonObjectReader>(reader, "attention")) {
    declaration.attention = TovixAppSurfaceAttention{
        .mode =
            platform::optionalCase(*attention, "mode", kTovixAppSurfaceAttentionModeNames),
        .priority = attention->number("priority")};
  }
  if (const auto multiplicity = platform::optionalMember<platform::JsonObjectReader>(reader, "multiplicity")) {
    declaration.multiplicity = TovixAppSurfaceMultiplicity{
        .mode = platform::optionalCase(*multiplicity, "mode", kTovixAppSurfaceMultiplicityModeNames),
        .limit = multiplicity->integer("limit")};
  }
  if (const auto dismiss = platform::optionalMember<platform::JsonObjectReader>(reader, "dismiss"))
    declaration.dismiss = decodeDismiss(*dismiss);
  if (const auto* presentation = reader.find("presentation")) {
    declaration.presentation = presentationFromJson(*presentation, reader.codingPath("presentation"));
  }
  return declaration;
}

nlohmann::json toJson(const TovixAppSurfaceDeclaration& declaration) {
  auto json = nlohmann::json::object();
  platform::putMember(json, "renderer", declaration.renderer);
  platform::putMember(json, "view", declaration.view);
  json["actions"] = declaration.actions;
  platform::putMember(json, "propsSchema", declaration.propsSchema);
  platform::putMember(json, "actionPayloadSchemas", declaration.actionPayloadSchemas);
  if (const auto& interaction = declaration.interaction) {
    auto& object = json["interaction"] = nlohmann::json::object();
    platform::putCase(object, "pointer", interaction->pointer, kTovixAppSurfaceHitTestNames);
    platform::putCase(object, "keyboard", interaction->keyboard, kTovixSurfaceKeyboardPolicyNames);
  }
  if (const auto& attention = declaration.attention) {
    auto& object = json["attention"] = nlohmann::json::object();
    platform::putCase(object, "mode", attention->mode, kTovixAppSurfaceAttentionModeNames);
    platform::putMember(object, "priority", attention->priority);
  }
  if (const auto& multiplicity = declaration.multiplicity) {
    auto& object = json["multiplicity"] = nlohmann::json::object();
    platform::putCase(object, "mode", multiplicity->mode, kTovixAppSurfaceMultiplicityModeNames);
    platform::putMember(object, "limit", multiplicity->limit);
  }
  if (declaration.keyboard) json["keyboard"] = toJson(*declaration.keyboard);
  if (const auto& dismiss = declaration.dismiss) {
    auto& object = json["dismiss"] = nlohmann::json::object();
    if (const auto& escape = dismiss->escape) {
      auto& escapeObject = object["escape"] = {{"when", kTovixAppSurfaceEscapeAvailabilityNames.name(escape->when)},
                                              {"behavior", kTovixAppSurfaceExitBehaviorNames.name(escape->behavior)}};
      platform::putMember(escapeObject, "action", escape->action);
    }
  }
  if (declaration.presentation) json["presentation"] = toJson(*declaration.presentation);
  return json;
}

}  // namespace tovix::apps
