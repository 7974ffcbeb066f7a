#pragma once

#include "ui/geometry.h"

namespace tovix::dashboard {

// Sizes of the dashboard window's frame, in points.
struct WindowLayout {
  WindowLayout() = delete;

  static constexpr ui::Size defaultSize{1200, 760};
  static constexpr ui::Size minimumSize{1080, 700};
  static constexpr double topBarHeight = 52;
  static constexpr double railWidth = 100;
  // The reference width of a page's stage.
  static constexpr double r01StageWidth = 1084;
  static constexpr double stageHeight = 330;
  // The vertical room the update banner takes.
  static constexpr double updateBannerSpace = 66;
  static constexpr double compactStageHeight = stageHeight - updateBannerSpace;
};

}  // namespace tovix::dashboard
