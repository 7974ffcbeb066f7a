#include "dashboard/kit/window_segmented.h"

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"

namespace tovix::dashboard {

ui::View windowSegmentLabel(const std::string& title, const std::optional<std::string>& subtitle,
                            WindowSegmentedStyle style, bool selected) {
  const bool regular = style == WindowSegmentedStyle::regular;
  WindowTextStyle titleStyle = WindowType::buttonSmall;
  titleStyle.weight = ui::FontWeight::bold;
  std::vector<ui::View> lines{windowText(ui::Text(title), titleStyle).foregroundColor(WindowColor::ink)};
  if (regular && subtitle) {
    WindowTextStyle subtitleStyle = WindowType::small;
    subtitleStyle.weight = ui::FontWeight::medium;
    lines.push_back(windowText(ui::Text(*subtitle), subtitleStyle).foregroundColor(WindowColor::muted));
  }
  ui::View label = ui::VStack({.spacing = 1}, std::move(lines)).lineLimit(1);
  label = regular ? label.padding({6, 4, 6, 4}).frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .minHeight = 48})
                  : label.padding(ui::Edges::horizontal(), 12)
                        .frame(ui::FlexibleFrame{.minHeight = 30})
                        .frame(ui::FixedFrame{.height = 30});
  if (!selected) return label;
  const ui::Shape shape{ui::ShapeKind::roundedRectangle, WindowRadius::segment, true};
  return label.background(ui::ShapeView(shape)
                              .foregroundColor(ui::Color::white())
                              .shadow(WindowColor::ink.withOpacity(0.12), 1, 0, 1)
                              .overlay(ui::StrokeBorder(shape, 1).foregroundColor(WindowColor::border)));
}

ui::View windowSegmentTrack(std::vector<ui::View> segments, WindowSegmentedStyle style) {
  const ui::Shape shape{ui::ShapeKind::roundedRectangle, WindowRadius::well, true};
  ui::View track = ui::HStack({.spacing = 3}, std::move(segments)).padding(3);
  if (style == WindowSegmentedStyle::inline_) track = ui::fixedSize(track, true, false);
  return track.background(ui::ShapeView(shape).foregroundColor(WindowColor::chip))
      .overlay(ui::StrokeBorder(shape, 1).foregroundColor(WindowColor::border));
}

}  // namespace tovix::dashboard
