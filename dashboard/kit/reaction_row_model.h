#pragma once

#include <optional>
#include <string>

namespace tovix::dashboard {

// One mascot reaction in a list.
struct ReactionRowModel {
  std::string id;
  std::string title;
  std::optional<std::string> when;
  bool isReady = false;  // the current mascot can play it
  std::optional<std::string> intent;
  std::optional<std::string> createURL;  // where to create it on the web when it is not ready

  bool operator==(const ReactionRowModel&) const = default;
};

}  // namespace tovix::dashboard
