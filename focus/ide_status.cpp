#include "focus/ide_status.h"

#include "platform/enum_names.h"

namespace tovix::focus {

namespace {
using Kind = IDEStatus::ProbeFailure::Kind;
constexpr auto kKindNames = platform::enumNames<Kind>({
    {Kind::timedOut, "timed_out"},
    {Kind::notExecutable, "not_executable"},
    {Kind::launchFailed, "launch_failed"},
    {Kind::nonzeroExit, "nonzero_exit"},
    {Kind::unexpected, "unexpected"},
});
}  // namespace

std::string_view rawValue(IDEStatus::ProbeFailure::Kind kind) { return kKindNames.name(kind); }

}  // namespace tovix::focus
