#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::hook_sender {

// What the program needs to know about the agent's hook JSON without parsing
// it: whether it is one object, whether it names its source, and its hook name.
// The scan only follows strings and nesting; it does not validate the JSON.
struct HookBody {
  bool isObject = false;  // one balanced object, with only white space around it
  bool emptyObject = false;
  bool hasSource = false;  // a top-level "source" key
  std::size_t openingBrace = 0;
  // The last top-level "hook_event_name" string. Escapes are decoded; code
  // points beyond ASCII stand as one byte 0xFF, which no hook name we compare
  // against contains.
  std::optional<std::string> hookEventName;

  static HookBody scan(std::string_view json);

  // The only event whose reply is meant for the agent, and the only one the
  // server holds until the user answers.
  bool isPermissionRequest() const { return hookEventName == "PermissionRequest"; }
};

// `json` with "source":"<source>" as its first member when it is an object
// without a top-level "source"; otherwise `json` unchanged. `source` must not
// need escaping.
std::string withSource(std::string_view json, const HookBody& scan, std::string_view source);

}  // namespace tovix::hook_sender
