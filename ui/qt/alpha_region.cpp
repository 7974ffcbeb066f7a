#include "ui/qt/alpha_region.h"

#include <QRect>
#include <vector>

namespace tovix::ui {

namespace {

// The runs of pixels with alpha in one row, left to right, as [begin, end) pairs.
void runsOf(const QRgb* row, int width, std::vector<int>& runs) {
  runs.clear();
  int x = 0;
  while (x < width) {
    while (x < width && qAlpha(row[x]) == 0) ++x;
    if (x == width) break;
    const int begin = x;
    while (x < width && qAlpha(row[x]) > 0) ++x;
    runs.push_back(begin);
    runs.push_back(x);
  }
}

}  // namespace

// Built from the runs row by row, rows with the same runs joined into one
// band, in the banded order QRegion::setRects takes as it is.
QRegion alphaRegion(const QImage& image) {
  std::vector<QRect> rects;
  std::vector<int> band;  // the runs of the rows from `bandTop` on
  std::vector<int> runs;
  int bandTop = 0;
  const auto closeBand = [&](int bottom) {
    for (std::size_t i = 0; i < band.size(); i += 2) {
      rects.emplace_back(band[i], bandTop, band[i + 1] - band[i], bottom - bandTop);
    }
  };
  for (int y = 0; y < image.height(); ++y) {
    runsOf(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), runs);
    if (y > 0 && runs == band) continue;
    closeBand(y);
    band.swap(runs);
    bandTop = y;
  }
  closeBand(image.height());
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

}  // namespace tovix::ui
