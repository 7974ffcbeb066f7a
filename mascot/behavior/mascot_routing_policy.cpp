#include "mascot/behavior/mascot_routing_policy.h"

#include "platform/enum_names.h"
#include "platform/json_reader.h"

namespace tovix::mascot {

namespace {

constexpr auto kDeliveryNames = platform::enumNames<MascotRoutingDelivery>({
    {MascotRoutingDelivery::settled, "settled"},
    {MascotRoutingDelivery::responsive, "responsive"},
    {MascotRoutingDelivery::reflex, "reflex"},
    {MascotRoutingDelivery::forced, "forced"},
});
constexpr auto kEntryNames = platform::enumNames<MascotGraphEntryMode>({
    {MascotGraphEntryMode::followPath, "followPath"},
    {MascotGraphEntryMode::startEntryTransition, "startEntryTransition"},
    {MascotGraphEntryMode::startTargetLoop, "startTargetLoop"},
});
constexpr auto kLoopExitNames = platform::enumNames<MascotBehaviorLoopExitMode>({
    {MascotBehaviorLoopExitMode::afterLoop, "afterLoop"},
    {MascotBehaviorLoopExitMode::immediate, "immediate"},
});

// The case a required member names; throws DecodingError otherwise.
template <class E, std::size_t N>
E decodeCase(const platform::JsonObjectReader& reader, const char* key, const platform::EnumNames<E, N>& names,
             const char* typeName) {
  const auto text = reader.requiredString(key);
  if (const auto value = names.parse(text)) return *value;
  throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, reader.codingPath(key),
                                std::string("Cannot initialize ") + typeName + " from invalid String value " + text);
}

constexpr const char* kDeliveryKey = "routing.delivery";
constexpr const char* kEntryKey = "routing.entry";

}  // namespace

std::string_view rawValue(MascotRoutingDelivery delivery) { return kDeliveryNames.name(delivery); }
std::string_view rawValue(MascotGraphEntryMode entry) { return kEntryNames.name(entry); }
std::string_view rawValue(MascotBehaviorLoopExitMode mode) { return kLoopExitNames.name(mode); }

MascotInputMetadata MascotRoutingPolicy::metadata() const {
  return {{kDeliveryKey, std::string(rawValue(delivery))}, {kEntryKey, std::string(rawValue(entry))}};
}

nlohmann::json encodeMascotRoutingPolicy(const MascotRoutingPolicy& policy) {
  return {{"delivery", rawValue(policy.delivery)}, {"entry", rawValue(policy.entry)}};
}

MascotRoutingPolicy decodeMascotRoutingPolicy(const nlohmann::json& value, const std::string& codingPath) {
  const platform::JsonObjectReader reader(value, codingPath);
  return {decodeCase(reader, "delivery", kDeliveryNames, "MascotRoutingDelivery"),
          decodeCase(reader, "entry", kEntryNames, "MascotGraphEntryMode")};
}

std::optional<MascotRoutingPolicy> MascotRoutingPolicy::fromMetadata(const MascotInputMetadata& metadata) {
  const auto delivery = metadata.find(kDeliveryKey);
  if (delivery == metadata.end()) return std::nullopt;
  const auto parsedDelivery = kDeliveryNames.parse(delivery->second);
  if (!parsedDelivery) return std::nullopt;
  const auto entry = metadata.find(kEntryKey);
  const auto parsedEntry = entry == metadata.end() ? std::nullopt : kEntryNames.parse(entry->second);
  return MascotRoutingPolicy{*parsedDelivery, parsedEntry.value_or(MascotGraphEntryMode::followPath)};
}

}  // namespace tovix::mascot
