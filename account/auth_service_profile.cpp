#include "account/auth_service_profile.h"

#include "platform/json_parser.h"
#include "platform/json_reader.h"

namespace tovix::account {

AuthServiceProfile AuthServiceProfile::decode(std::string_view body) {
  platform::JsonSyntaxError syntax;
  const auto document = platform::parseJsonStrict(body, &syntax);
  if (!document) {
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, "",
                                  "The given data was not valid JSON: " + syntax.reason);
  }
  const platform::JsonObjectReader reader(*document);
  return AuthServiceProfile{
      .id = reader.requiredString("id"),
      .email = reader.requiredString("email"),
      .name = reader.string("name"),
      .nameSource = reader.string("name_source"),
      .canSetDisplayName = reader.boolean("can_set_display_name"),
      .needsDisplayName = reader.boolean("needs_display_name"),
      .avatarUrl = reader.string("avatar_url"),
  };
}

}  // namespace tovix::account
