#include "app/menu_bar_label.h"

#include "dashboard/kit/brand_palette.h"
#include "ui/views.h"

namespace tovix::app {

namespace {

constexpr double kBadgeSide = 6;
constexpr double kBadgeOffset = 6;

}  // namespace

ui::View MenuBarLabel::view(bool hasLogo, bool badge) {
  if (!hasLogo) return ui::Symbol(badge ? "bell.badge" : "bell").frame({.width = kSide, .height = kSide});
  auto logo = ui::Image(kLogoImage).frame({.width = kSide, .height = kSide});
  if (!badge) return logo;
  return logo.overlay(ui::Circle()
                          .foregroundColor(dashboard::BrandPalette::orangePrimary)
                          .frame({.width = kBadgeSide, .height = kBadgeSide})
                          .offset(kBadgeOffset, -kBadgeOffset));
}

}  // namespace tovix::app
