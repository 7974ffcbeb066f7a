#include "apps/surfaces/tovix_surface_dismiss_reason.h"

#include "platform/enum_names.h"

namespace tovix::apps {

namespace {

using Reason = TovixSurfaceDismissReason;

constexpr auto kDismissReasonNames = platform::enumNames<Reason>({
    {Reason::appRequest, "appRequest"},
    {Reason::surfaceClose, "surfaceClose"},
    {Reason::escape, "escape"},
    {Reason::expired, "expired"},
    {Reason::replaced, "replaced"},
    {Reason::appCleared, "appCleared"},
    {Reason::presentationFailed, "presentationFailed"},
});

constexpr auto kTimelineWords = platform::enumNames<Reason>({
    {Reason::appRequest, "app_request"},
    {Reason::surfaceClose, "close_button"},
    {Reason::escape, "escape"},
    {Reason::expired, "expired"},
    {Reason::replaced, "replaced"},
    {Reason::appCleared, "app_stopped"},
    {Reason::presentationFailed, "content_failure"},
});

}  // namespace

std::string_view rawValue(TovixSurfaceDismissReason reason) { return kDismissReasonNames.name(reason); }

std::optional<TovixSurfaceDismissReason> dismissReasonFromRawValue(std::string_view text) {
  return kDismissReasonNames.parse(text);
}

std::string_view timelineWord(TovixSurfaceDismissReason reason) { return kTimelineWords.name(reason); }

}  // namespace tovix::apps
