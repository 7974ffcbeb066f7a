#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "agents/any_codable.h"
#include "platform/uuid.h"

namespace tovix::control {

// A permission update that an agent suggests along with a permission
// request, such as a rule that always allows a command or a switch of the
// permission mode. Accepting it sends toDict() back with the allow decision.
struct PermissionSuggestion {
  // At most the keys "toolName" and "ruleContent".
  using Rule = std::map<std::string, std::string>;

  // Fresh on every parse; for lists on screen only.
  platform::Uuid id;
  std::string type;
  std::optional<std::string> destination;
  std::optional<std::string> behavior;
  // Every rule the suggestion grants, contents (full paths included) as the
  // agent sent them.
  std::optional<std::vector<Rule>> rules;
  std::optional<std::string> mode;

  // The agent's suggestions in order; an element that is not an object with
  // a string "type" is left out.
  static std::vector<PermissionSuggestion> parseAll(const agents::AnyCodable::List& suggestions);

  // The short label of the suggestion's button. It names the first rule
  // only, shortened; grantedRules() lists everything one click grants.
  std::string displayLabel() const;
  // One text per rule, whole: the tool, then the content in parentheses when
  // there is one ("Read(/work/app/src/**)").
  std::vector<std::string> grantedRules() const;
  // The object that goes back to the agent: the type, then whichever of the
  // other fields are present; never the id.
  nlohmann::json toDict() const;
};

}  // namespace tovix::control
