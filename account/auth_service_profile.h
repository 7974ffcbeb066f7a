#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovix::account {

// The account profile as the web service sends it: "id" and "email" are
// required strings; "name", "name_source", "can_set_display_name",
// "needs_display_name" and "avatar_url" may be missing or null. Other keys
// are ignored.
struct AuthServiceProfile {
  std::string id;
  std::string email;
  std::optional<std::string> name;
  std::optional<std::string> nameSource;
  std::optional<bool> canSetDisplayName;
  std::optional<bool> needsDisplayName;
  std::optional<std::string> avatarUrl;

  bool operator==(const AuthServiceProfile&) const = default;

  // Throws platform::DecodingError when the body is not JSON, a required key
  // is missing or any listed key holds another type.
  static AuthServiceProfile decode(std::string_view body);
};

}  // namespace tovix::account
