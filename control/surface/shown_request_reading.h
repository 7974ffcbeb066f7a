#pragma once

#include <optional>
#include <vector>

#include "platform/uuid.h"

namespace tovix::control {

// What the user is shown of the open agent requests. The bulk decision and
// the deny shortcut act only on these, so that no key press or button ever
// answers a request the user could not see.
class ShownRequestReading {
 public:
  virtual ~ShownRequestReading() = default;
  // The visible request cards that take an allow or deny, in the order the
  // store holds them.
  virtual std::vector<platform::Uuid> shownPermissionRequestIds() const = 0;
  // The one visible request card the keyboard shortcuts address.
  virtual std::optional<platform::Uuid> shortcutTargetRequestId() const = 0;
};

}  // namespace tovix::control
