#include "apps/hosting/tovix_surface_geometry_debug_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "apps/hosting/tovix_surface_anchor_connector.h"
#include "ui/color.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::apps {

namespace {

constexpr auto kGreen = ui::Color::rgb8(52, 199, 89);
constexpr auto kBlue = ui::Color::rgb8(0, 122, 255);
constexpr auto kYellow = ui::Color::rgb8(255, 204, 0);
constexpr auto kOrange = ui::Color::rgb8(255, 149, 0);
constexpr auto kPurple = ui::Color::rgb8(175, 82, 222);
constexpr auto kGrey = ui::Color::rgb8(142, 142, 147);

const ui::Font kLabelFont{"monospace", 10, ui::FontWeight::semibold};

std::string wholeNumber(double value) {
  if (!std::isfinite(value)) return "0";
  constexpr double limit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  return std::to_string(static_cast<std::int64_t>(std::trunc(std::clamp(value, -limit, limit))));
}

// Places views drawn in screen points on a canvas whose coordinates run from its top-left corner down.
class Canvas {
 public:
  Canvas(ui::Point screenOrigin, ui::Size size) : origin_(screenOrigin), size_(size) {}

  ui::Point local(ui::Point screen) const { return {screen.x - origin_.x, size_.height - (screen.y - origin_.y)}; }

  void stroke(const TovixAppSurfaceRect& rect, ui::Color color, double lineWidth, std::string id) {
    const auto topLeft = local({rect.minX(), rect.maxY()});
    add(ui::Stroke(ui::Shape{}, lineWidth)
            .foregroundColor(color)
            .frame(ui::FixedFrame{.width = rect.extentX(), .height = rect.extentY()})
            .id(std::move(id)),
        topLeft, ui::Alignment::topLeading());
  }

  // Text with the bottom-left corner of its box at a screen point.
  void label(std::string text, ui::Point at, ui::Color color) {
    add(ui::Text(std::move(text))
            .font(kLabelFont)
            .foregroundColor(color)
            .lineLimit(1)
            .fixedSize()
            .background(ui::Rectangle().foregroundColor(ui::Color{0, 0, 0, 0.72})),
        local(at), ui::Alignment::bottomLeading());
  }

  void line(ui::Point from, ui::Point to, ui::Color color, double lineWidth, std::string id) {
    const auto a = local(from);
    const auto b = local(to);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length == 0) return;
    const ui::Point middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const auto segment =
        ui::rotationEffect(
            ui::Rectangle().foregroundColor(color).frame(ui::FixedFrame{.width = length, .height = lineWidth}),
            std::atan2(b.y - a.y, b.x - a.x))
            .id(std::move(id));
    add(segment, {middle.x - length / 2, middle.y - lineWidth / 2}, ui::Alignment::topLeading());
  }

  ui::View view() && {
    return ui::allowsHitTesting(
        ui::ZStack(ui::Alignment::topLeading(), std::move(layers_))
            .frame(
                ui::FixedFrame{.width = size_.width, .height = size_.height, .alignment = ui::Alignment::topLeading()}),
        false);
  }

 private:
  // `corner` of `view` goes to `at`, which is in canvas coordinates.
  void add(ui::View view, ui::Point at, ui::Alignment corner) {
    const double dy = corner.vertical == ui::VerticalAlignment::bottom ? at.y - size_.height : at.y;
    layers_.push_back(
        view.frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = corner})
            .offset(at.x, dy));
  }

  ui::Point origin_;
  ui::Size size_;
  std::vector<ui::View> layers_;
};

}  // namespace

ui::View TovixSurfaceGeometryDebugView::body() const {
  Canvas canvas(screenOrigin, size);
  if (!snapshot) return std::move(canvas).view();
  const auto& plan = snapshot->plan;
  const auto physicalItem =
      [this](const TovixSurfaceIdentity& identity) -> const TovixSurfacePhysicalHostItemSnapshot* {
    for (const auto& item : snapshot->physicalItems) {
      if (item.identity == identity) return &item;
    }
    return nullptr;
  };

  if (const auto& window = plan.mascotWindowFrame) {
    canvas.stroke(*window, kGreen, 2, "mascot-window");
    canvas.label("mascot window", {window->minX(), window->minY()}, kGreen);
  }
  if (const auto& placement = plan.mascotPlacementFrame) {
    canvas.stroke(*placement, kBlue, 2, "mascot-placement");
    canvas.label("alpha placement", {placement->minX(), placement->maxY()}, kBlue);
  }
  for (const auto& item : plan.items) {
    const auto key = item.mount->identity.storageKey();
    canvas.stroke(item.requestedFrame, kYellow, 1, "requested:" + key);
    canvas.stroke(item.finalFrame, kOrange, 2, "final:" + key);
    for (std::size_t i = 0; i < item.interactiveRegions.size(); ++i) {
      canvas.stroke(item.interactiveRegions[i], kPurple, 1, "interactive:" + key + ":" + std::to_string(i));
    }
    const auto* physical = physicalItem(item.mount->identity);
    if (physical) canvas.stroke(physical->panelFrame, kGrey, 1, "panel:" + key);
    const auto connector = TovixSurfaceAnchorConnector::between(item.geometry.anchorRect, item.finalFrame);
    canvas.line(connector.from, connector.to, kOrange, 1, "connector:" + key);
    canvas.label(itemLine(item, connector.length(), physical && physical->isKey),
                 {item.finalFrame.minX(), item.finalFrame.maxY() + 3}, ui::Color::white());
  }
  return std::move(canvas).view();
}

std::string TovixSurfaceGeometryDebugView::itemLine(const TovixSurfaceHostItemPlan& item, double gap, bool hasFocus) {
  const auto& geometry = item.geometry;
  std::optional<TovixAppSurfaceOffset> offset;
  if (item.declaration.presentation) offset = item.declaration.presentation->offset;
  const std::vector<std::string> pieces = {
      item.mount->identity.storageKey(),
      "host=" + std::string(kTovixSurfaceHostClassNames.name(item.traits.targetHost)),
      "anchor=" + geometry.anchor,
      "place=" + geometry.side,
      "track=" + geometry.track,
      "gap=" + std::to_string(std::lround(gap)) + "pt",
      "offset=" + offsetDescription(offset),
      std::string("focus=") + (hasFocus ? "yes" : "no"),
      item.isVisible ? "visible" : "suppressed=" + item.suppressionReason.value_or("unknown"),
  };
  std::string line;
  for (const auto& piece : pieces) line += (line.empty() ? "" : "  ") + piece;
  return line;
}

std::string TovixSurfaceGeometryDebugView::offsetDescription(const std::optional<TovixAppSurfaceOffset>& offset) {
  if (!offset) return "0";
  std::string text;
  const auto add = [&text](const char* name, const std::optional<double>& value) {
    if (!value) return;
    text += (text.empty() ? "" : ",") + std::string(name) + ":" + wholeNumber(*value);
  };
  add("main", offset->main);
  add("cross", offset->cross);
  add("x", offset->x);
  add("y", offset->y);
  return text.empty() ? "0" : text;
}

}  // namespace tovix::apps
