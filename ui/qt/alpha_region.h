#pragma once

#include <QImage>
#include <QRegion>

namespace tovix::ui {

// The pixels of `image` (Format_ARGB32_Premultiplied) with any alpha at all,
// as a region in its pixel coordinates.
QRegion alphaRegion(const QImage& image);

}  // namespace tovix::ui
