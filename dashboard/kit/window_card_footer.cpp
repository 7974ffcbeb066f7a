#include "dashboard/kit/window_card_footer.h"

#include "dashboard/kit/window_hairline.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowCardFooter::view() const {
  std::vector<ui::View> parts;
  if (divided) parts.push_back(WindowHairline());
  parts.push_back(ui::HStack({.spacing = spacing}, content)
                      .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()})
                      .padding(ui::Edge::top, divided ? 12 : 0));
  return ui::VStack({.spacing = 0}, std::move(parts)).padding(ui::Edge::bottom, -2);
}

}  // namespace tovix::dashboard
