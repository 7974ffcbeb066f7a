#pragma once

#include "ui/color.h"

namespace tovix::dashboard {

// The dashboard window's palette.
struct WindowColor {
  WindowColor() = delete;

  static constexpr ui::Color ink = ui::Color::rgb8(11, 11, 11);
  static constexpr ui::Color raised = ui::Color::rgb8(31, 30, 28);
  static constexpr ui::Color onInk = ui::Color::rgb8(184, 179, 175);
  static constexpr ui::Color muted = ui::Color::rgb8(104, 100, 96);
  static constexpr ui::Color border = ui::Color::rgb8(229, 226, 223);
  static constexpr ui::Color chip = ui::Color::rgb8(247, 246, 245);
  static constexpr ui::Color white = ui::Color::white();
  static constexpr ui::Color paper = ui::Color::rgb8(253, 253, 253);
  static constexpr ui::Color stageEdge = ui::Color::rgb8(237, 234, 231);
  static constexpr ui::Color nightStage = ui::Color::rgb8(10, 10, 9);
  static constexpr ui::Color orange = ui::Color::rgb8(249, 93, 2);
  static constexpr ui::Color lip = ui::Color::rgb8(183, 67, 8);
  static constexpr ui::Color orangeLit = ui::Color::rgb8(255, 133, 64);
  static constexpr ui::Color tint = ui::Color::rgb8(255, 240, 230);
  static constexpr ui::Color pink = ui::Color::rgb8(201, 75, 140);
  static constexpr ui::Color pinkTag = ui::Color::rgb8(248, 216, 233);
  static constexpr ui::Color pinkTagInk = ui::Color::rgb8(142, 47, 96);
  static constexpr ui::Color inkLip = ui::Color::rgb8(41, 39, 37);
  static constexpr ui::Color popoverEdge = ui::Color::rgb8(217, 213, 209);
  static constexpr ui::Color danger = ui::Color::rgb8(177, 43, 53);
  static constexpr ui::Color dangerLip = ui::Color::rgb8(124, 29, 37);
  static constexpr ui::Color scrim = ui::Color::rgb8(11, 11, 11, 0.32);
  static constexpr ui::Color errorDash = ui::Color::rgb8(207, 202, 197);
};

}  // namespace tovix::dashboard
