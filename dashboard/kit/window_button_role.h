#pragma once

namespace tovix::dashboard {

// Which look a styled button has, from the orange call to action to a bare icon.
enum class WindowButtonRole { primary, secondary, dark, destructive, deny, raised, link, mutedLink, icon };

}  // namespace tovix::dashboard
