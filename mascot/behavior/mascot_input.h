#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mascot/behavior/condition_value.h"
#include "mascot/behavior/mascot_input_metadata.h"
#include "platform/clock.h"
#include "platform/enum_names.h"
#include "platform/uuid.h"

namespace tovix::mascot {

// Where in the pipeline an input was published: facts (raw), an app's request
// (requested), what arbitration delivers (resolved), what the running mascot
// applied (canvas).
enum class MascotInputStage : std::uint8_t { raw, requested, resolved, canvas };

inline constexpr auto kMascotInputStageNames = platform::enumNames<MascotInputStage>({
    {MascotInputStage::raw, "raw"},
    {MascotInputStage::requested, "requested"},
    {MascotInputStage::resolved, "resolved"},
    {MascotInputStage::canvas, "canvas"},
});

constexpr std::string_view rawValue(MascotInputStage stage) { return kMascotInputStageNames.name(stage); }
constexpr std::optional<MascotInputStage> mascotInputStageFromRawValue(std::string_view text) {
  return kMascotInputStageNames.parse(text);
}

// One named input on the event bus.
struct MascotInput {
  platform::Date timestamp = 0;  // when the publisher built it
  MascotInputStage stage = MascotInputStage::raw;
  std::string name;  // "<namespace>::<name>"
  std::optional<ConditionValue> value;
  std::optional<std::string> source;
  std::optional<std::string> appId;
  MascotInputMetadata metadata;

  bool operator==(const MascotInput&) const = default;
};

// A subscriber's handle on the bus; absent stage or name means any.
struct MascotInputSubscription {
  platform::Uuid id;
  std::optional<MascotInputStage> stage;
  std::optional<std::string> name;

  bool operator==(const MascotInputSubscription&) const = default;
};

}  // namespace tovix::mascot
