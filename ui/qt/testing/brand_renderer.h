#pragma once

#include <filesystem>

#include "ui/qt/font_library.h"
#include "ui/qt/view_renderer.h"

namespace tovix::ui::testing {

// The brand typeface from `fontsFolder`, loaded on the offscreen application
// on first use and kept to the end; later calls return it whatever folder
// they name.
const FontLibrary& brandFonts(const std::filesystem::path& fontsFolder);

// A renderer with brandFonts(fontsFolder), made once like them.
const ViewRenderer& brandRenderer(const std::filesystem::path& fontsFolder);

}  // namespace tovix::ui::testing
