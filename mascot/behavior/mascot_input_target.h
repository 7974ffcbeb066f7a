#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "mascot/behavior/mascot_behavior_family.h"

namespace tovix::mascot {

// What a request asks the mascot for: a behaviour family, or a named action
// (with or without the "action::" prefix).
class MascotInputTarget {
 public:
  static MascotInputTarget behavior(MascotBehaviorFamily family) { return MascotInputTarget(family); }
  static MascotInputTarget action(std::string name) { return MascotInputTarget(std::move(name)); }

  // The family of a behaviour target; nothing for an action.
  std::optional<MascotBehaviorFamily> family() const {
    if (const auto* family = std::get_if<MascotBehaviorFamily>(&value_)) return *family;
    return std::nullopt;
  }
  // The name of an action target; nothing for a behaviour.
  std::optional<std::string> actionName() const {
    if (const auto* name = std::get_if<std::string>(&value_)) return *name;
    return std::nullopt;
  }
  bool isAction() const { return std::holds_alternative<std::string>(value_); }

  bool operator==(const MascotInputTarget&) const = default;

 private:
  explicit MascotInputTarget(std::variant<MascotBehaviorFamily, std::string> value) : value_(std::move(value)) {}

  std::variant<MascotBehaviorFamily, std::string> value_;
};

// "behavior::<family>" for a behaviour; for an action its name, with
// "action::" put in front unless it already starts so.
std::string inputName(const MascotInputTarget& target);
// "action" or "behavior".
std::string_view targetKind(const MascotInputTarget& target);
// The action name as stored, or the family's raw value.
std::string targetText(const MascotInputTarget& target);

}  // namespace tovix::mascot
