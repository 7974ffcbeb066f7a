#include "ui/qt/image_library.h"

#include <QString>

namespace tovix::ui {

std::optional<std::filesystem::path> ImageLibrary::fileOf(std::string_view name) const {
  if (root_.empty() || name.empty() || name.find("://") != std::string_view::npos) return std::nullopt;
  const std::filesystem::path relative(name);
  if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  for (const auto& step : relative) {
    if (step == "..") return std::nullopt;
  }
  return root_ / relative;
}

const QImage* ImageLibrary::find(std::string_view name) const {
  sequence_.check();
  auto found = loaded_.find(name);
  if (found == loaded_.end()) {
    QImage image;
    if (const auto file = fileOf(name)) image.load(QString::fromStdString(file->string()));
    found = loaded_.emplace(std::string(name), std::move(image)).first;
  }
  return found->second.isNull() ? nullptr : &found->second;
}

}  // namespace tovix::ui
