#include "apps/model/tovix_app_setting_schema.h"

#include "platform/json_members.h"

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
  platform::putMember(json, "defaultNumber", defaultNumber);
  platform::putMember(json, "defaultString", defaultString);
  platform::putMember(json, "defaultBoolean", defaultBoolean);
  platform::putMember(json, "minValue", minValue);
  platform::putMember(json, "maxValue", maxValue);
  platform::putMember(json, "step", step);
  if (numberFormat) json["numberFormat"] = kTovixAppNumberFormatNames.name(*numberFormat);
  platform::putMember(json, "unit", unit);
  json["options"] = platform::toJsonValue<nlohmann::ordered_json>(options);
  platform::putMember(json, "displayOrder", displayOrder);
  return json;
}

TovixAppSettingSchema TovixAppSettingSchema::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixAppSettingSchema schema;
  schema.type = platform::requiredCase(read, "type", kTovixAppSettingTypeNames);
  schema.label = read.requiredString("label");
  schema.defaultNumber = read.number("defaultNumber");
  schema.defaultString = read.string("defaultString");
  schema.defaultBoolean = read.boolean("defaultBoolean");
  schema.minValue = read.number("minValue");
  schema.maxValue = read.number("maxValue");
  schema.step = read.number("step");
  schema.numberFormat = platform::optionalCase(read, "numberFormat", kTovixAppNumberFormatNames);
  schema.unit = read.string("unit");
  schema.options =
      platform::memberOr<std::vector<TovixAppSettingOption>>(read, "options", {});
  schema.displayOrder = read.integer("displayOrder");
  return schema;
}

}  // namespace tovix::apps
