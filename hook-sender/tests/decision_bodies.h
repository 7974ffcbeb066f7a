#pragma once

#include <string_view>

namespace tovix::hook_sender::testing {

// The bodies the program answers a Claude Code permission request with.
constexpr std::string_view kAllowBody =
    R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow"}}})";
constexpr std::string_view kDenyBody =
    R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"deny"}}})";

}  // namespace tovix::hook_sender::testing
