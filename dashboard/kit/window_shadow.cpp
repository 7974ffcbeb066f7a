#include "dashboard/kit/window_shadow.h"

#include "dashboard/kit/window_color.h"

namespace tovix::dashboard {

namespace {

struct ShadowLook {
  double inkOpacity;
  double blurRadius;
  double verticalOffset;
};

constexpr ShadowLook look(WindowShadow kind) {
  switch (kind) {
    case WindowShadow::railObject:
      return {0.12, 0.5, 1};
    case WindowShadow::stageProp:
      return {0.14, 4, 10};
    case WindowShadow::heldObject:
      return {0.18, 3, 6};
    case WindowShadow::floating:
      return {0.22, 9, 10};
    case WindowShadow::requestCard:
      return {0.36, 14, 18};
    case WindowShadow::popover:
      return {0.26, 16, 18};
  }
  return {};
}

}  // namespace

ui::Color color(WindowShadow kind) { return WindowColor::ink.withOpacity(look(kind).inkOpacity); }
double blurRadius(WindowShadow kind) { return look(kind).blurRadius; }
double verticalOffset(WindowShadow kind) { return look(kind).verticalOffset; }

ui::View windowShadow(const ui::View& view, WindowShadow kind) {
  return view.shadow(color(kind), blurRadius(kind), 0, verticalOffset(kind));
}

}  // namespace tovix::dashboard
