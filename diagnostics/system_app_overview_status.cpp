#include "diagnostics/system_app_overview_status.h"

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {
using Status = SystemAppOverviewStatus;
constexpr auto kNames = platform::enumNames<Status>({
    {Status::connected, "connected"},
    {Status::ready, "ready"},
    {Status::disconnected, "disconnected"},
    {Status::unavailable, "unavailable"},
});
}  // namespace

std::string_view statusName(SystemAppOverviewStatus status) { return kNames.name(status); }

}  // namespace tovix::diagnostics
