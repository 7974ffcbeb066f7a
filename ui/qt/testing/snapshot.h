#pragma once

#include <QImage>
#include <filesystem>

#include "ui/qt/view_renderer.h"
#include "ui/view.h"

namespace tovix::ui::testing {

// Renders `view` at `size` and writes it to `png` (creating its folder), so a
// change can be looked at. Returns the image; a null image if it could not be written.
QImage writeSnapshot(const ViewRenderer& renderer, const View& view, Size size, const std::filesystem::path& png,
                     double scale = 1);

}  // namespace tovix::ui::testing
