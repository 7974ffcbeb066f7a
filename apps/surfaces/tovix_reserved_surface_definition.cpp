#include "apps/surfaces/tovix_reserved_surface_definition.h"

#include <algorithm>
#include <cmath>

#include "apps/model/tovix_app_payload_bounds.h"
#include "apps/surfaces/tovix_runtime_limits.h"
#include "platform/enum_names.h"
#include "platform/number_description.h"
#include "platform/user_characters.h"

namespace tovix::apps {

namespace {

using Verb = TovixReservedSurfaceVerb;
using Rule = TovixRuntimeLimits::ReservedSurfacePropRule;

constexpr auto kRawValues = platform::enumNames<TovixReservedSurfaceID>({
    {TovixReservedSurfaceID::speech, "tovix.speech"},
    {TovixReservedSurfaceID::toast, "tovix.toast"},
    {TovixReservedSurfaceID::status, "tovix.status"},
});

constexpr Verb kSlotVerbs[] = {Verb::show, Verb::update, Verb::hide};
constexpr Verb kCollectionVerbs[] = {Verb::spawn, Verb::update, Verb::hide};

std::optional<std::string> stringFailure(const std::string& key, const Rule& rule, const agents::AnyCodable& value) {
  const auto text = value.stringValue();
  if (!text) return "prop " + key + " must be string";
  const auto length = static_cast<std::int64_t>(platform::characterCount(*text));
  if (rule.minimumLength && length < *rule.minimumLength) {
    return "prop " + key + " shorter than " + std::to_string(*rule.minimumLength);
  }
  if (rule.maximumLength && length > *rule.maximumLength) {
    return "prop " + key + " longer than " + std::to_string(*rule.maximumLength);
  }
  const auto lines = std::count(text->begin(), text->end(), '\n') + 1;
  if (rule.maximumLines && lines > *rule.maximumLines) {
    return "prop " + key + " has more than " + std::to_string(*rule.maximumLines) + " lines";
  }
  if (!rule.enumValues.empty() && !rule.enumValues.contains(std::string(*text))) {
    return "prop " + key + " is outside enum";
  }
  return std::nullopt;
}

std::optional<std::string> numberFailure(const std::string& key, const Rule& rule, const agents::AnyCodable& value) {
  const auto number = value.doubleValue();
  if (!number || !std::isfinite(*number)) return "prop " + key + " must be finite number";
  if (rule.minimum && *number < *rule.minimum) {
    return "prop " + key + " below " + platform::doubleDescription(*rule.minimum);
  }
  if (rule.maximum && *number > *rule.maximum) {
    return "prop " + key + " above " + platform::doubleDescription(*rule.maximum);
  }
  return std::nullopt;
}

std::optional<std::string> ruleFailure(const std::string& key, const Rule& rule, const agents::AnyCodable::Map& props) {
  const auto entry = props.find(key);
  if (entry == props.end()) {
    if (rule.required) return "missing prop " + key;
    return std::nullopt;
  }
  if (rule.primitive == "string") return stringFailure(key, rule, entry->second);
  if (rule.primitive == "number") return numberFailure(key, rule, entry->second);
  if (rule.primitive == "boolean") {
    if (!entry->second.boolValue()) return "prop " + key + " must be boolean";
    return std::nullopt;
  }
  return "unsupported schema type " + rule.primitive;
}

}  // namespace

std::string_view rawValue(TovixReservedSurfaceID id) { return kRawValues.name(id); }

std::optional<TovixReservedSurfaceID> reservedSurfaceIdFromRawValue(std::string_view text) {
  return kRawValues.parse(text);
}

std::span<const TovixReservedSurfaceVerb> verbs(TovixReservedSurfaceInstancePolicy policy) {
  if (policy == TovixReservedSurfaceInstancePolicy::slot) return kSlotVerbs;
  return kCollectionVerbs;
}

std::optional<std::string> TovixReservedSurfaceDefinition::requestValidationFailure(
    TovixReservedSurfaceVerb verb, const agents::AnyCodable::Map& props, std::optional<double> ttlSeconds,
    const std::optional<std::string>& dedupeKey) const {
  if (std::ranges::find(verbs(instances), verb) == verbs(instances).end()) {
    const char* required = instances == TovixReservedSurfaceInstancePolicy::slot ? "show" : "spawn";
    return std::string(rawValue(id)) + " requires " + required;
  }
  if (!TovixAppPayloadBounds::isValidSurfaceProps(props)) return "props_bounds";
  if (dedupeKey && !TovixAppPayloadBounds::isValidDedupeKey(*dedupeKey)) return "dedupe_key";
  if (auto failure = propValidationFailure(props)) return failure;
  const auto ttl = ttlSeconds ? ttlSeconds : defaultTTL;
  if (ttl && !(std::isfinite(*ttl) && *ttl >= ttlRange.lowerBound && *ttl <= ttlRange.upperBound)) {
    return "ttl " + platform::doubleDescription(*ttl);
  }
  return std::nullopt;
}

std::optional<std::string> TovixReservedSurfaceDefinition::propValidationFailure(
    const agents::AnyCodable::Map& props) const {
  const auto& schemas = TovixRuntimeLimits::reservedSurfacePropSchemas();
  const auto schema = schemas.find(std::string(rawValue(id)));
  if (schema == schemas.end()) return "missing prop schema";
  // Both maps keep their keys in ascending order.
  for (const auto& [key, value] : props) {
    if (!schema->second.contains(key)) return "unknown prop " + key;
  }
  for (const auto& [key, rule] : schema->second) {
    if (auto failure = ruleFailure(key, rule, props)) return failure;
  }
  return std::nullopt;
}

}  // namespace tovix::apps
