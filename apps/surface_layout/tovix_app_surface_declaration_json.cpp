#include <algorithm>

#include "apps/surface_layout/tovix_app_surface_declaration.h"
#include "apps/surface_layout/tovix_surface_json.h"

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
    if (auto schema = optionalJsonObject(actionReader, "payloadSchema")) {
      (*declaration.actionPayloadSchemas)[id] = std::move(*schema);
    }
    declaration.actions.push_back(id);
  }
  std::sort(declaration.actions.begin(), declaration.actions.end());
}

TovixAppSurfaceDismissPolicy decodeDismiss(const JsonObjectReader& reader) {
  TovixAppSurfaceDismissPolicy dismiss;
  if (const auto escape = optionalJsonReader(reader, "escape")) {
    dismiss.escape = TovixAppSurfaceDismissEscape{
        .when = requiredJsonEnum(*escape, "when", kTovixAppSurfaceEscapeAvailabilityNames,
                                 "TovixAppSurfaceEscapeAvailability"),
        .behavior =
            requiredJsonEnum(*escape, "behavior", kTovixAppSurfaceExitBehaviorNames, "TovixAppSurfaceExitBehavior"),
        .action = escape->string("action")};
  }
  return dismiss;
}

}  // namespace

TovixAppSurfaceDeclaration decodeSurfaceDeclaration(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  TovixAppSurfaceDeclaration declaration;
  declaration.renderer = reader.string("renderer");
  declaration.view = reader.string("view");
  declaration.propsSchema = optionalJsonObject(reader, "propsSchema");
  if (const auto* actions = reader.find("actions"); isStringArray(actions)) {
    declaration.actions = actions->get<std::vector<std::string>>();
    declaration.actionPayloadSchemas = optionalJsonObject(reader, "actionPayloadSchemas");
  } else {
    decodeActionObjects(reader, declaration);
  }
  if (const auto* keyboard = reader.find("keyboard")) {
    declaration.keyboard = decodeKeyboardDeclaration(*keyboard, reader.codingPath("keyboard"));
  }
  if (const auto interaction = optionalJsonReader(reader, "interaction")) {
    declaration.interaction = TovixAppSurfaceInteraction{
        .pointer = optionalJsonEnum(*interaction, "pointer", kTovixAppSurfaceHitTestNames, "TovixAppSurfaceHitTest"),
        .keyboard =
            optionalJsonEnum(*interaction, "keyboard", kTovixSurfaceKeyboardPolicyNames, "TovixSurfaceKeyboardPolicy")};
  }
  if (const auto attention = optionalJsonReader(reader, "attention")) {
    declaration.attention = TovixAppSurfaceAttention{
        .mode =
            optionalJsonEnum(*attention, "mode", kTovixAppSurfaceAttentionModeNames, "TovixAppSurfaceAttentionMode"),
        .priority = optionalJsonNumber(*attention, "priority")};
  }
  if (const auto multiplicity = optionalJsonReader(reader, "multiplicity")) {
    declaration.multiplicity = TovixAppSurfaceMultiplicity{
        .mode = optionalJsonEnum(*multiplicity, "mode", kTovixAppSurfaceMultiplicityModeNames,
                                 "TovixAppSurfaceMultiplicityMode"),
        .limit = multiplicity->integer("limit")};
  }
  if (const auto dismiss = optionalJsonReader(reader, "dismiss")) declaration.dismiss = decodeDismiss(*dismiss);
  if (const auto* presentation = reader.find("presentation")) {
    declaration.presentation = decodePresentation(*presentation, reader.codingPath("presentation"));
  }
  return declaration;
}

nlohmann::json encode(const TovixAppSurfaceDeclaration& declaration) {
  auto json = nlohmann::json::object();
  putIfPresent(json, "renderer", declaration.renderer);
  putIfPresent(json, "view", declaration.view);
  json["actions"] = declaration.actions;
  putIfPresent(json, "propsSchema", declaration.propsSchema);
  putIfPresent(json, "actionPayloadSchemas", declaration.actionPayloadSchemas);
  if (const auto& interaction = declaration.interaction) {
    auto& object = json["interaction"] = nlohmann::json::object();
    putEnumIfPresent(object, "pointer", interaction->pointer, kTovixAppSurfaceHitTestNames);
    putEnumIfPresent(object, "keyboard", interaction->keyboard, kTovixSurfaceKeyboardPolicyNames);
  }
  if (const auto& attention = declaration.attention) {
    auto& object = json["attention"] = nlohmann::json::object();
    putEnumIfPresent(object, "mode", attention->mode, kTovixAppSurfaceAttentionModeNames);
    putIfPresent(object, "priority", attention->priority);
  }
  if (const auto& multiplicity = declaration.multiplicity) {
    auto& object = json["multiplicity"] = nlohmann::json::object();
    putEnumIfPresent(object, "mode", multiplicity->mode, kTovixAppSurfaceMultiplicityModeNames);
    putIfPresent(object, "limit", multiplicity->limit);
  }
  if (declaration.keyboard) json["keyboard"] = encode(*declaration.keyboard);
  if (const auto& dismiss = declaration.dismiss) {
    auto& object = json["dismiss"] = nlohmann::json::object();
    if (const auto& escape = dismiss->escape) {
      auto& escapeObject = object["escape"] = {{"when", kTovixAppSurfaceEscapeAvailabilityNames.name(escape->when)},
                                              {"behavior", kTovixAppSurfaceExitBehaviorNames.name(escape->behavior)}};
      putIfPresent(escapeObject, "action", escape->action);
    }
  }
  if (declaration.presentation) json["presentation"] = encode(*declaration.presentation);
  return json;
}

}  // namespace tovix::apps
