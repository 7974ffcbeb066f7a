#include "dashboard/kit/window_modal_card.h"

#include "dashboard/kit/window_floating_card.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_space.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowModalCard::view() const {
  const ui::View column =
      ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, content)
          .padding({WindowSpace::cardV + 2, WindowSpace::cardH, WindowSpace::cardV + 2, WindowSpace::cardH})
          .frame(ui::FixedFrame{.width = width, .alignment = ui::Alignment::leading()});
  return windowFloatingCard(column, WindowRadius::card, accent).onTapGesture([] {});
}

}  // namespace tovix::dashboard
