#include "apps/model/tovix_app_setting_schema.h"

#include "agents/json_member_writer.h"
#include "apps/model/manifest_json.h"

namespace tovix::apps {

nlohmann::ordered_json TovixAppSettingOption::toJson() const { return {{"value", value}, {"label", label}}; }

TovixAppSettingOption TovixAppSettingOption::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixAppSettingOption option;
  option.value = read.requiredString("value");
  option.label = read.requiredString("label");
  return option;
}

nlohmann::ordered_json TovixAppSettingSchema::toJson() const {
  nlohmann::ordered_json json{{"type", kTovixAppSettingTypeNames.name(type)}, {"label", label}};
  agents::putIfPresent(json, "defaultNumber", defaultNumber);
  agents::putIfPresent(json, "defaultString", defaultString);
  agents::putIfPresent(json, "defaultBoolean", defaultBoolean);
  agents::putIfPresent(json, "minValue", minValue);
  agents::putIfPresent(json, "maxValue", maxValue);
  agents::putIfPresent(json, "step", step);
  if (numberFormat) json["numberFormat"] = kTovixAppNumberFormatNames.name(*numberFormat);
  agents::putIfPresent(json, "unit", unit);
  json["options"] = manifest_json::recordListJson(options);
  agents::putIfPresent(json, "displayOrder", displayOrder);
  return json;
}

TovixAppSettingSchema TovixAppSettingSchema::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixAppSettingSchema schema;
  schema.type = agents::requiredCase(read, "type", kTovixAppSettingTypeNames);
  schema.label = read.requiredString("label");
  schema.defaultNumber = read.number("defaultNumber");
  schema.defaultString = read.string("defaultString");
  schema.defaultBoolean = read.boolean("defaultBoolean");
  schema.minValue = read.number("minValue");
  schema.maxValue = read.number("maxValue");
  schema.step = read.number("step");
  schema.numberFormat = manifest_json::optionalCase(read, "numberFormat", kTovixAppNumberFormatNames);
  schema.unit = read.string("unit");
  if (const nlohmann::json* options = read.array("options"))
    schema.options = manifest_json::recordList<TovixAppSettingOption>(*options, read.codingPath("options"));
  schema.displayOrder = read.integer("displayOrder");
  return schema;
}

}  // namespace tovix::apps
