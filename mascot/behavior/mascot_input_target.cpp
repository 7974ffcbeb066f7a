#include "mascot/behavior/mascot_input_target.h"

namespace tovix::mascot {

namespace {
constexpr std::string_view kActionPrefix = "action::";
}  // namespace

std::string inputName(const MascotInputTarget& target) {
  if (const auto family = target.family()) return "behavior::" + std::string(rawValue(*family));
  auto name = *target.actionName();
  return name.starts_with(kActionPrefix) ? name : std::string(kActionPrefix) + name;
}

std::string_view targetKind(const MascotInputTarget& target) { return target.isAction() ? "action" : "behavior"; }

std::string targetText(const MascotInputTarget& target) {
  if (const auto family = target.family()) return std::string(rawValue(*family));
  return *target.actionName();
}

}  // namespace tovix::mascot
