#include "agents/installers/hook_settings_editor.h"

#include <algorithm>

namespace tovix::agents {

namespace {

using Json = HookSettingsEditor::Json;

std::optional<std::string> commandOf(const Json& hook) {
  if (!hook.is_object()) return std::nullopt;
  const auto command = hook.find("command");
  if (command == hook.end() || !command->is_string()) return std::nullopt;
  return command->get<std::string>();
}

bool isListOfObjects(const Json& value) {
  return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_object(); });
}

}  // namespace

bool HookSettingsEditor::isOwned(const Json& hook) const {
  const auto command = commandOf(hook);
  return command && (program_.isCurrentCommand(*command) || program_.isLegacyCommand(*command));
}

Json HookSettingsEditor::hookEntry(const HookAgentConfig& agent, const std::string& commandString, bool isAsync) {
  Json hook = {{"type", "command"}, {"command", commandString}};
  if (agent.schema == HookAgentConfig::Schema::directCommandHooks) return hook;
  if (isAsync && agent.supportsAsyncFlag) hook["async"] = true;
  return {{"matcher", ""}, {"hooks", Json::array({hook})}};
}

Json HookSettingsEditor::removingOwnedHooks(const Json& entries, HookAgentConfig::Schema schema) const {
  Json kept = Json::array();
  for (const auto& entry : entries) {
    if (schema == HookAgentConfig::Schema::directCommandHooks) {
      if (!isOwned(entry)) kept.push_back(entry);
      continue;
    }
    const auto hooks = entry.is_object() ? entry.find("hooks") : entry.end();
    if (!entry.is_object() || hooks == entry.end() || !hooks->is_array() ||
        std::none_of(hooks->begin(), hooks->end(), [this](const Json& hook) { return isOwned(hook); })) {
      kept.push_back(entry);
      continue;
    }
    Json others = Json::array();
    for (const auto& hook : *hooks)
      if (!isOwned(hook)) others.push_back(hook);
    if (others.empty()) continue;
    Json group = entry;
    group["hooks"] = std::move(others);
    kept.push_back(std::move(group));
  }
  return kept;
}

Json HookSettingsEditor::installingHooks(Json settings, const HookAgentConfig& agent) const {
  Json hooks = settings.contains("hooks") && settings["hooks"].is_object() ? settings["hooks"] : Json::object();
  if (agent.schema == HookAgentConfig::Schema::directCommandHooks && !settings.contains("version"))
    settings["version"] = 1;
  const std::string command = program_.commandString(agent.extraArgs);
  for (const auto& event : agent.events) {
    const Json current = hooks.contains(event) && hooks[event].is_array() ? hooks[event] : Json::array();
    Json entries = removingOwnedHooks(current, agent.schema);
    entries.push_back(hookEntry(agent, command, !agent.blockingEvents.contains(event)));
    hooks[event] = std::move(entries);
  }
  removeOwnedHooks(hooks, agent.retiredEvents, agent.schema);
  settings["hooks"] = std::move(hooks);
  return settings;
}

Json HookSettingsEditor::uninstallingHooks(Json settings, const HookAgentConfig& agent) const {
  if (!settings.contains("hooks") || !settings["hooks"].is_object()) return settings;
  Json& hooks = settings["hooks"];
  removeOwnedHooks(hooks, agent.events, agent.schema);
  removeOwnedHooks(hooks, agent.retiredEvents, agent.schema);
  if (hooks.empty()) settings.erase("hooks");
  return settings;
}

void HookSettingsEditor::removeOwnedHooks(Json& hooks, const std::vector<std::string>& events,
                                          HookAgentConfig::Schema schema) const {
  for (const auto& event : events) {
    if (!hooks.contains(event) || !isListOfObjects(hooks[event])) continue;
    Json kept = removingOwnedHooks(hooks[event], schema);
    if (kept.empty()) {
      hooks.erase(event);
    } else {
      hooks[event] = std::move(kept);
    }
  }
}

bool HookSettingsEditor::holdsCurrentCommand(const Json& entries, HookAgentConfig::Schema schema) const {
  if (!isListOfObjects(entries)) return false;
  const auto current = [this](const Json& hook) {
    const auto command = commandOf(hook);
    return command && program_.isCurrentCommand(*command);
  };
  return std::any_of(entries.begin(), entries.end(), [&](const Json& entry) {
    if (schema == HookAgentConfig::Schema::directCommandHooks) return current(entry);
    const auto hooks = entry.find("hooks");
    return hooks != entry.end() && hooks->is_array() && std::any_of(hooks->begin(), hooks->end(), current);
  });
}

std::size_t HookSettingsEditor::missingEvents(const Json& hooks, const HookAgentConfig& agent) const {
  return static_cast<std::size_t>(std::count_if(agent.events.begin(), agent.events.end(), [&](const auto& event) {
    return !hooks.contains(event) || !holdsCurrentCommand(hooks[event], agent.schema);
  }));
}

std::string HookSettingsEditor::serialized(const Json& settings) { return settings.dump(2) + "\n"; }

}  // namespace tovix::agents
