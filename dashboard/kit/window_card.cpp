#include "dashboard/kit/window_card.h"

#include <optional>

#include "ui/views.h"

namespace tovix::dashboard {

namespace {

ui::View clipIf(const ui::View& view, bool enabled, const ui::Shape& shape) {
  return enabled ? view.clipShape(shape) : view;
}

}  // namespace

ui::View WindowCard::view() const {
  const ui::Shape shape{ui::ShapeKind::roundedRectangle, radius, true};
  ui::View card = ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, content)
                      .padding(padding)
                      .frame(ui::FlexibleFrame{.maxWidth = ui::infinity,
                                               .maxHeight = fillsHeight ? std::optional(ui::infinity) : std::nullopt,
                                               .alignment = ui::Alignment::topLeading()})
                      .background(ui::ShapeView(shape).foregroundColor(fill));
  if (bordered) card = card.overlay(ui::StrokeBorder(shape, 1).foregroundColor(WindowColor::border));
  return clipIf(card, clips, shape);
}

}  // namespace tovix::dashboard
