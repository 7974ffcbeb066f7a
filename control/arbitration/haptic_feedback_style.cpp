#include "control/arbitration/haptic_feedback_style.h"

namespace tovix::control {

std::string_view caseName(HapticFeedbackStyle style) {
  switch (style) {
    case HapticFeedbackStyle::confirm: return "confirm";
    case HapticFeedbackStyle::align: return "align";
    case HapticFeedbackStyle::adjust: return "adjust";
  }
  return "confirm";
}

HapticFeedbackPattern hapticFeedbackPattern(HapticFeedbackStyle style) {
  return style == HapticFeedbackStyle::adjust ? HapticFeedbackPattern::levelChange : HapticFeedbackPattern::alignment;
}

}  // namespace tovix::control
