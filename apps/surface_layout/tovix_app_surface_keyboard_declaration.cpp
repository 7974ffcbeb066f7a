#include "apps/surface_layout/tovix_app_surface_keyboard_declaration.h"

#include <set>

#include "platform/json_members.h"

namespace tovix::apps {

namespace {

std::vector<const nlohmann::json*> arrayElements(const platform::JsonObjectReader& reader, std::string_view key) {
  std::vector<const nlohmann::json*> elements;
  const auto* member = reader.find(key);
  if (!member) return elements;
  if (!member->is_array()) reader.throwTypeMismatch(key, "an array", *member);
  for (const auto& element : *member) elements.push_back(&element);
  return elements;
}

TovixAppSurfaceShortcutBinding decodeBinding(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader reader(json, codingPath);
  TovixAppSurfaceShortcutBinding binding;
  binding.key = platform::requiredCase(reader, "key", kTovixAppSurfaceShortcutKeyNames);
  const auto modifiers = platform::memberOr<std::vector<std::string>>(reader, "modifiers", {});
  for (std::size_t i = 0; i < modifiers.size(); ++i) {
    binding.modifiers.push_back(platform::parseCase(kTovixAppSurfaceShortcutModifierNames, modifiers[i],
                                                    platform::codingPathAppending(reader.codingPath("modifiers"), i)));
  }
  binding.action = reader.requiredString("action");
  return binding;
}

}  // namespace

std::string TovixAppSurfaceShortcutBinding::chordText() const {
  std::set<std::string_view> names;
  for (const auto modifier : modifiers) names.insert(kTovixAppSurfaceShortcutModifierNames.name(modifier));
  std::string text;
  for (const auto name : names) {
    if (!text.empty()) text += "+";
    text += name;
  }
  return text + ":" + std::string(kTovixAppSurfaceShortcutKeyNames.name(key));
}

TovixAppSurfaceKeyboardDeclaration keyboardDeclarationFromJson(const nlohmann::json& json,
                                                             const std::string& codingPath) {
  const platform::JsonObjectReader reader(json, codingPath);
  TovixAppSurfaceKeyboardDeclaration declaration;
  declaration.focus =
      platform::requiredCase(reader, "focus", kTovixAppSurfaceFocusActivationNames);
  std::size_t index = 0;
  for (const auto* binding : arrayElements(reader, "shortcuts")) {
    declaration.shortcuts.push_back(
        decodeBinding(*binding, platform::codingPathAppending(reader.codingPath("shortcuts"), index++)));
  }
  return declaration;
}

nlohmann::json toJson(const TovixAppSurfaceKeyboardDeclaration& declaration) {
  auto shortcuts = nlohmann::json::array();
  for (const auto& binding : declaration.shortcuts) {
    auto modifiers = nlohmann::json::array();
    for (const auto modifier : binding.modifiers) {
      modifiers.push_back(kTovixAppSurfaceShortcutModifierNames.name(modifier));
    }
    shortcuts.push_back({{"key", kTovixAppSurfaceShortcutKeyNames.name(binding.key)},
                         {"modifiers", std::move(modifiers)},
                         {"action", binding.action}});
  }
  return {{"focus", kTovixAppSurfaceFocusActivationNames.name(declaration.focus)}, {"shortcuts", std::move(shortcuts)}};
}

}  // namespace tovix::apps
