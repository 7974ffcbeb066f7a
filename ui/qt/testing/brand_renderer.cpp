#include "ui/qt/testing/brand_renderer.h"

#include "ui/qt/testing/offscreen_application.h"

namespace tovix::ui::testing {

const FontLibrary& brandFonts(const std::filesystem::path& fontsFolder) {
  static const FontLibrary fonts = [&] {
    offscreenApplication();
    FontLibrary library;
    library.addFolder(fontsFolder);
    return library;
  }();
  return fonts;
}

const ViewRenderer& brandRenderer(const std::filesystem::path& fontsFolder) {
  static const ViewRenderer instance{brandFonts(fontsFolder)};
  return instance;
}

}  // namespace tovix::ui::testing
