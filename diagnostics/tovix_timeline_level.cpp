#include "diagnostics/tovix_timeline_level.h"

namespace tovix::diagnostics {

std::string_view rawValue(TovixTimelineLevel level) {
  switch (level) {
    case TovixTimelineLevel::core: return "core";
    case TovixTimelineLevel::detail: return "detail";
    case TovixTimelineLevel::diagnostic: return "diagnostic";
  }
  return "core";
}

std::string_view rawValue(TovixTimelineOutcome outcome) {
  switch (outcome) {
    case TovixTimelineOutcome::success: return "success";
    case TovixTimelineOutcome::ignored: return "ignored";
    case TovixTimelineOutcome::failure: return "failure";
    case TovixTimelineOutcome::rejected: return "rejected";
    case TovixTimelineOutcome::cancelled: return "cancelled";
    case TovixTimelineOutcome::timeout: return "timeout";
  }
  return "success";
}

}  // namespace tovix::diagnostics
