#include "ui/qt/testing/snapshot.h"

namespace tovix::ui::testing {

QImage writeSnapshot(const ViewRenderer& renderer, const View& view, Size size, const std::filesystem::path& png,
                     double scale) {
  QImage image = renderer.image(view, size, scale);
  std::error_code error;
  std::filesystem::create_directories(png.parent_path(), error);
  if (!image.save(QString::fromStdString(png.string()), "PNG")) return {};
  return image;
}

}  // namespace tovix::ui::testing
