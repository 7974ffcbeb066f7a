#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "agents/installers/hook_agent_config.h"
#include "agents/installers/hook_program.h"

namespace tovix::agents {

// Adds, takes out and counts Tovix's hook entries in the JSON settings of
// an agent, in memory. Everything but the "hooks" object (and Cursor's
// "version") passes through in its order; within an event, the user's
// entries keep their places and Tovix's entry comes last.
class HookSettingsEditor {
 public:
  using Json = nlohmann::ordered_json;

  explicit HookSettingsEditor(const HookProgram& program) : program_(program) {}

  // A hook object whose text "command" runs the installed program or the
  // earlier hook script.
  bool isOwned(const Json& hook) const;

  // The agent's entry for one event; "async" only where the agent knows it.
  static Json hookEntry(const HookAgentConfig& agent, const std::string& commandString, bool isAsync);
  // `entries` without Tovix's hooks; a group keeps its other hooks and keys,
  // and goes when only Tovix's hooks were in it.
  Json removingOwnedHooks(const Json& entries, HookAgentConfig::Schema schema) const;
  // One current entry of Tovix's at the end of each of the agent's events,
  // and none under its retired events.
  Json installingHooks(Json settings, const HookAgentConfig& agent) const;
  // Without Tovix's entries; emptied events and an emptied "hooks" go.
  // Values that are not lists of objects stay as they are.
  Json uninstallingHooks(Json settings, const HookAgentConfig& agent) const;
  // How many of the agent's events hold no current command of Tovix's in
  // `hooks` (the "hooks" object of the settings).
  std::size_t missingEvents(const Json& hooks, const HookAgentConfig& agent) const;

  // Two-space indented, slashes as they are, ending in a line feed.
  static std::string serialized(const Json& settings);

 private:
  bool holdsCurrentCommand(const Json& entries, HookAgentConfig::Schema schema) const;
  // Takes Tovix's entries out of each event; an emptied event goes.
  void removeOwnedHooks(Json& hooks, const std::vector<std::string>& events, HookAgentConfig::Schema schema) const;

  const HookProgram& program_;
};

}  // namespace tovix::agents
