#pragma once

#include "ui/color.h"

namespace tovix::dashboard {

// The light palette of the overlay side: the mascot overlay, the menu-bar
// panel, the request cards and the first-run ceremony. Defined on its own,
// not derived from the dashboard's palette, even where a colour is the same.
struct BrandPalette {
  BrandPalette() = delete;

  static constexpr ui::Color orangePrimary = ui::Color::rgb8(249, 93, 2);
  static constexpr ui::Color orangeHover = ui::Color::rgb8(236, 48, 35);
  static constexpr ui::Color orangeShadow = ui::Color::rgb8(183, 67, 8);
  static constexpr ui::Color tovixPink = ui::Color::rgb8(201, 75, 140);
  static constexpr ui::Color destructiveRed = ui::Color::rgb8(194, 54, 42);
  static constexpr ui::Color successGreen = ui::Color::rgb8(98, 200, 62);
  static constexpr ui::Color warningYellow = ui::Color::rgb8(255, 176, 31);
  static constexpr ui::Color infoTeal = ui::Color::rgb8(15, 181, 181);
  static constexpr ui::Color surfaceCard = ui::Color::rgb8(255, 253, 248);
  static constexpr ui::Color hakubai = ui::Color::rgb8(245, 239, 228);
  static constexpr ui::Color overlayInk = ui::Color::rgb8(22, 20, 16);
  static constexpr ui::Color textPrimary = ui::Color::rgb8(26, 26, 26);
  static constexpr ui::Color textMuted = ui::Color::rgb8(110, 108, 99);
  static constexpr ui::Color border = ui::Color::rgb8(229, 227, 220);
  static constexpr ui::Color chip = ui::Color::rgb8(242, 241, 236);
};

}  // namespace tovix::dashboard
