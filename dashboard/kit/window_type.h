#pragma once

#include "dashboard/kit/window_text_style.h"

namespace tovix::dashboard {

// The dashboard's text styles.
class WindowType {
  using W = ui::FontWeight;

 public:
  WindowType() = delete;

  static constexpr WindowTextStyle headline{.size = 52, .weight = W::heavy, .tracking = -4.56, .lineHeight = 52};
  static constexpr WindowTextStyle headlineSmall{.size = 46, .weight = W::heavy, .tracking = -3.82, .lineHeight = 46};
  static constexpr WindowTextStyle clock{
      .size = 96, .weight = W::heavy, .tracking = -10.16, .monospacedDigits = true, .lineHeight = 86};
  static constexpr WindowTextStyle titleLarge{.size = 26, .weight = W::heavy, .tracking = -1.3};
  static constexpr WindowTextStyle requestTitle{.size = 21, .weight = W::heavy, .tracking = -0.84};
  static constexpr WindowTextStyle cardTitle{.size = 20, .weight = W::heavy, .tracking = -0.9};
  static constexpr WindowTextStyle itemTitleLarge{.size = 17, .weight = W::heavy, .tracking = -0.51};
  static constexpr WindowTextStyle itemTitle{.size = 15, .weight = W::heavy, .tracking = -0.38};
  static constexpr WindowTextStyle rowName{.size = 15, .weight = W::bold, .tracking = -0.15};
  static constexpr WindowTextStyle rowTime{.size = 15, .weight = W::bold, .monospacedDigits = true};
  static constexpr WindowTextStyle button{.size = 15, .weight = W::bold, .tracking = -0.15};
  static constexpr WindowTextStyle buttonSmall{.size = 14, .weight = W::bold, .tracking = -0.14};
  static constexpr WindowTextStyle topBar{.size = 14, .weight = W::semibold};
  static constexpr WindowTextStyle crumb{.size = 14, .weight = W::bold, .tracking = -0.14};
  static constexpr WindowTextStyle body{.size = 14, .weight = W::regular};
  static constexpr WindowTextStyle bodyStrong{.size = 14, .weight = W::semibold};
  static constexpr WindowTextStyle lede{.size = 15, .weight = W::regular};
  static constexpr WindowTextStyle meta{.size = 13, .weight = W::semibold};
  static constexpr WindowTextStyle small{.size = 13, .weight = W::regular};
  static constexpr WindowTextStyle tag{.size = 13, .weight = W::bold};
  static constexpr WindowTextStyle eyebrow{.size = 13, .weight = W::bold, .tracking = 1.69, .uppercase = true};
  static constexpr WindowTextStyle label{.size = 13, .weight = W::bold, .tracking = 1.56, .uppercase = true};
  static constexpr WindowTextStyle note{.size = 19, .weight = W::semibold, .tracking = -0.19};
  static constexpr WindowTextStyle rail{.size = 13, .weight = W::semibold};
  static constexpr WindowTextStyle mono{.size = 15, .weight = W::regular, .isMonospaced = true};
  static constexpr WindowTextStyle monoSmall{.size = 13, .weight = W::regular, .isMonospaced = true};
};

}  // namespace tovix::dashboard
