#include "ui/qt/image_probe.h"

#include <QImageReader>
#include <QString>

namespace tovix::ui {

bool canDecodeImage(const std::filesystem::path& file) {
  QImageReader reader(QString::fromStdString(file.string()));
  return !reader.read().isNull();
}

}  // namespace tovix::ui
