#pragma once

#include "dashboard/kit/brand_palette.h"
#include "ui/color.h"

namespace tovix::dashboard {

// The dark palette of the ceremony screens and the dark overlay cards.
struct CeremonyPalette {
  CeremonyPalette() = delete;

  static constexpr ui::Color panel = ui::Color::rgb8(11, 11, 11);
  static constexpr ui::Color backdrop = ui::Color::rgb8(26, 26, 26);
  static constexpr ui::Color border = ui::Color::white().withOpacity(0.10);
  static constexpr ui::Color borderStrong = ui::Color::white().withOpacity(0.14);
  static constexpr ui::Color textPrimary = ui::Color::white();
  static constexpr ui::Color textMuted = ui::Color::white().withOpacity(0.72);
  static constexpr ui::Color textFinePrint = ui::Color::white().withOpacity(0.45);
  static constexpr ui::Color accent = BrandPalette::orangePrimary;
  static constexpr ui::Color warmGlow = BrandPalette::orangePrimary.withOpacity(0.55);
};

}  // namespace tovix::dashboard
