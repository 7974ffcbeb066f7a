#include "account/pending_desktop_credential_revocation.h"

#include "platform/json_dates.h"
#include "platform/json_reader.h"

namespace tovix::account {

nlohmann::json PendingDesktopCredentialRevocation::toJson() const {
  nlohmann::json value = {{"token", credential}, {"deviceId", deviceId}};
  if (notBefore) value["notBefore"] = platform::secondsSince2001(*notBefore);
  return value;
}

PendingDesktopCredentialRevocation PendingDesktopCredentialRevocation::fromJson(const nlohmann::json& value) {
  const platform::JsonObjectReader reader(value);
  PendingDesktopCredentialRevocation record{reader.requiredString("token"), reader.requiredString("deviceId")};
  if (const auto* notBefore = reader.find("notBefore")) {
    if (!notBefore->is_number()) reader.throwTypeMismatch("notBefore", "a number", *notBefore);
    record.notBefore = platform::dateFromSecondsSince2001(notBefore->get<double>());
  }
  return record;
}

}  // namespace tovix::account
