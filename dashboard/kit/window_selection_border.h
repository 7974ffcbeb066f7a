#pragma once

#include "ui/shape.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The border of a selectable face: 2 points of ink inside its edge while
// selected, 1 point of the light border colour otherwise.
ui::View windowSelectionBorder(const ui::View& face, const ui::Shape& shape, bool selected);

}  // namespace tovix::dashboard
