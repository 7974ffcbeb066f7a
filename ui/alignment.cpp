#include "ui/alignment.h"

namespace tovix::ui {

namespace {

double offsetFor(int position, double outer, double inner) {
  // position: 0 start, 1 centre, 2 end
  return (outer - inner) * position / 2.0;
}

}  // namespace

double alignedOffset(HorizontalAlignment alignment, double outer, double inner) {
  return offsetFor(static_cast<int>(alignment), outer, inner);
}

double alignedOffset(VerticalAlignment alignment, double outer, double inner) {
  return offsetFor(static_cast<int>(alignment), outer, inner);
}

Point alignedOrigin(Alignment alignment, Size outer, Size inner) {
  return {alignedOffset(alignment.horizontal, outer.width, inner.width),
          alignedOffset(alignment.vertical, outer.height, inner.height)};
}

}  // namespace tovix::ui
